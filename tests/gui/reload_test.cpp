// Reloading the definitions in the calculator window as the edit flow does
// each time the editor ends, a thousand times over: the heap, the window's
// objects and the top-level windows end as they were after the first hundred.
// In the sanitizer build the leak checker looks at the same run at exit.
#include <malloc.h>
#include <unistd.h>

#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>
#include <fstream>

#include "calculator_fixture.h"
#include "windows/frmedit.h"

#if defined(__SANITIZE_ADDRESS__)
#define KELUNOR_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELUNOR_TEST_ASAN 1
#endif
#endif
#ifdef KELUNOR_TEST_ASAN
// The sanitizer runtime's own count; GCC ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace kelunor::test {
namespace {

// The bytes the program holds on the heap. The sanitizer's allocator counts
// them exactly. malloc counts the chunks its per-thread caches keep as in
// use, which makes its figure wander by tens of kilobytes; ctest runs the GUI
// tests with those caches off (GLIBC_TUNABLES in tests/CMakeLists.txt).
size_t HeapInUse() {
#ifdef KELUNOR_TEST_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

bool HeapCountIsExact() {
#ifdef KELUNOR_TEST_ASAN
    return true;
#else
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    return tunables &&
           std::string_view(tunables).find("glibc.malloc.tcache_count=0") != std::string_view::npos;
#endif
}

size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

struct Footprint {
    size_t heap = 0;
    size_t resident = 0;
    qsizetype windowObjects = 0;
    qsizetype topLevels = 0;
    qsizetype widgets = 0;
};

class ReloadTest : public CalculatorTest {
protected:
    Footprint Measure() const {
        return {HeapInUse(), ResidentBytes(), calc->findChildren<QObject*>().size(),
                QApplication::topLevelWidgets().size(), QApplication::allWidgets().size()};
    }
};

// Each round opens the definitions browser, so that the reload has one to
// unload, and every other round's user file has a format error, so that the
// refused reload is repeated as well as the good one.
TEST_F(ReloadTest, AThousandReloadsLeaveNoGrowth) {
    ASSERT_TRUE(HeapCountIsExact()) << "run with GLIBC_TUNABLES=glibc.malloc.tcache_count=0, as ctest does";
    const std::string good = "length: myfurlong = 660 ft\n";
    const std::string refused = good + "bad = 3 nosuch\n";
    start({.usr = good});
    QTest::mouseClick(loading->controls().butStart, Qt::LeftButton);
    ui().optAdd->click();
    type(ui().txtX, "2 myfurlong");
    type(ui().txtY, "1 m");
    const EditDefinitionsHooks hooks = calc->editHooks();

    auto reload = [&](int round) {
        calc->showDefinitions();
        write("KELUNOR.USR", round % 2 ? refused : good);
        const std::string report = ReloadAfterEdit(hooks);
        ASSERT_EQ(report.empty(), round % 2 == 0) << "round " << round << ": " << report;
        // Back in the event loop, as the program is after the edit flow: the
        // window events of the browser shown and destroyed are handled.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    constexpr int Early = 100, Rounds = 1000;
    int round = 1;
    for (; round <= Early; ++round) ASSERT_NO_FATAL_FAILURE(reload(round));
    const Footprint early = Measure();
    for (; round <= Rounds; ++round) ASSERT_NO_FATAL_FAILURE(reload(round));
    const Footprint late = Measure();

    RecordProperty("heap_after_100", std::to_string(early.heap));
    RecordProperty("heap_after_1000", std::to_string(late.heap));
    RecordProperty("resident_after_100", std::to_string(early.resident));
    RecordProperty("resident_after_1000", std::to_string(late.resident));
    // With exact counts the figures differ by a few hundred bytes between
    // runs; one small object lost in one reload of eight exceeds this.
    constexpr long long Tolerance = 4096;
    EXPECT_LT(static_cast<long long>(late.heap) - static_cast<long long>(early.heap), Tolerance)
        << "after " << Early << ": " << early.heap << " bytes, after " << Rounds << ": " << late.heap;
    EXPECT_EQ(late.windowObjects, early.windowObjects);
    EXPECT_EQ(late.topLevels, early.topLevels);
    EXPECT_EQ(late.widgets, early.widgets);
    // The last reload was a good one and the window shows its result.
    EXPECT_EQ(ui().lblZoutput->text(), "403.336 m");
    EXPECT_EQ(ui().lblXkind->text(), "length");
}

}  // namespace
}  // namespace kelunor::test
