// Shared pieces of the fuzz targets: a host that answers every message box
// and turns the end of the program into an exception, a scratch program
// directory on a memory file system, snapshots of the tables, and the shipped
// definitions loaded once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host.h"
#include "engine/tables.h"

namespace kelunor::fuzz {

// The status of InternalError: the program reached a state its loaders are
// meant to make impossible.
inline constexpr int InternalErrorStatus = 70;

// Counts message boxes. A fatal path throws ProgramEnded so that the next
// input can run; an internal error is a finding and aborts.
class FuzzHost final : public MessageSink, public ProgramEnder {
public:
    MsgAnswer Show(const std::string& text, const std::string& title, MsgIcon icon,
                   MsgButtons buttons) override;
    [[noreturn]] void End(int status) override;

    int boxes = 0;
    std::string lastText;
};

// Installs the host (once) on a fresh engine.
FuzzHost& Host();

// A fresh directory under /dev/shm (or $TMPDIR, or /tmp), removed at exit.
const std::string& ScratchDir();
// Writes bytes to a file in the scratch directory and returns its path.
std::string WriteScratch(const std::string& name, const uint8_t* data, size_t size);
// Copies a shipped file ("KELUNOR.DEF", ...) to a file in the scratch
// directory; false when it cannot be read.
bool CopyShipped(const std::string& file, const std::string& name);

// A copy of every table and counter.
struct Tables {
    std::vector<Quantity> units, defaults;
    std::vector<Prefix> prefixes;
    std::vector<QuantityType> types;
    int16_t unitCount = 0, prefixCount = 0, typeCount = 0, defaultCount = 0, fundCount = 0;
    std::vector<std::string> reserved;
};
Tables Capture();
// A fresh engine (ResetEngine) holding these tables; the look-up indexes are
// rebuilt from them.
void Restore(const Tables& t);
// Entries 0..count and the counters are the same, doubles bit for bit.
bool SameTables(const Tables& a, const Tables& b);
// The units, prefixes and types of before are the first entries of after,
// unchanged, and after has at least as many fundamental units: what a load on
// top of before must keep.
bool KeepsTables(const Tables& before, const Tables& after);

// The closing steps of a load: the name of type 0, the list of fundamental
// units, the dimensionless default.
void CloseLoad();

// The tables after loading the shipped KELUNOR.DEF and KELUNOR.USR the way
// the program starts, computed on first use. Aborts when they do not load.
const Tables& ShippedTables();

// An input read as the two fields X and Y: before the first TAB and after it
// (Y empty without one).
struct Fields {
    std::string_view x, y;
};
inline Fields SplitAtTab(std::string_view input) {
    const size_t tab = input.find('\t');
    return {input.substr(0, tab), tab == std::string_view::npos ? std::string_view() : input.substr(tab + 1)};
}

// Stops the fuzzer with a message: an input broke a property.
[[noreturn]] void Finding(std::string_view what);

}  // namespace kelunor::fuzz
