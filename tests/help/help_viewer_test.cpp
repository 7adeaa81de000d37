// The help viewer, headless: topics by context number, links and history,
// the search window, F1 in windows and menus, and files that are missing or
// damaged.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/help_viewer.h"
#include "tests/support/qt_doubles.h"

namespace kelunor::test {
namespace {

const QString ShippedHelp = QStringLiteral(KELUNOR_SOURCE_DIR "/data/KELUNOR.HLP");

QString Text(const HelpViewer& v) { return v.Browser()->toPlainText(); }

// A help file of the test's own, removed at the end.
class TempHelpFile {
public:
    explicit TempHelpFile(const std::string& bytes)
        : path_(::testing::TempDir() + "kelunor_help_" + std::to_string(++count_) + ".hlp") {
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    ~TempHelpFile() { std::remove(path_.c_str()); }
    QString Path() const { return QString::fromStdString(path_); }

private:
    std::string path_;
    static inline int count_ = 0;
};

TEST(HelpViewer, OpensEachContextNumberOfTheProgramAtItsTopic) {
    HelpViewer viewer(ShippedHelp);
    ASSERT_TRUE(viewer.Available()) << viewer.LoadError().toStdString();
    const std::vector<std::pair<int, QString>> topics = {
        {1, "Contents"},
        {10, "The calculator"},
        {11, "The definitions browser"},
        {12, "Editing the definitions"},
        {13, "Numeric output format"},
        {14, "Temperature converter"},
    };
    for (const auto& [context, title] : topics) {
        SCOPED_TRACE(context);
        viewer.ShowTopic(context);
        EXPECT_TRUE(viewer.isVisible());
        EXPECT_EQ(viewer.CurrentTopic(), context);
        EXPECT_TRUE(viewer.windowTitle().endsWith(title)) << viewer.windowTitle().toStdString();
        EXPECT_TRUE(Text(viewer).contains(title));
    }
}

// The program's service builds no window until help is asked for, then one
// window for every request, finished once by the program.
TEST(HelpOnDemand, BuildsTheViewerAtTheFirstRequestOnly) {
    int finished = 0;
    HelpOnDemand help(ShippedHelp, [&finished](HelpViewer* v) {
        ++finished;
        v->setObjectName("finished");
    });
    const auto viewers = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<HelpViewer*>(w) != nullptr;
        return n;
    };
    const int before = viewers();
    EXPECT_FALSE(help.Built());
    help.ShowTopic(14);
    ASSERT_TRUE(help.Built());
    EXPECT_EQ(viewers(), before + 1);
    EXPECT_EQ(help.Viewer().objectName(), "finished");
    EXPECT_EQ(help.Viewer().CurrentTopic(), 14);
    EXPECT_TRUE(help.Viewer().isVisible());
    help.ShowSearch();
    ASSERT_NE(help.Viewer().SearchDialog(), nullptr);
    EXPECT_TRUE(help.Viewer().SearchDialog()->isVisible());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(viewers(), before + 1);
}

TEST(HelpViewer, LinksAndHistory) {
    HelpViewer viewer(ShippedHelp);
    viewer.ShowTopic(1);
    emit viewer.Browser()->anchorClicked(QUrl("topic:14"));
    EXPECT_EQ(viewer.CurrentTopic(), 14);
    emit viewer.Browser()->anchorClicked(QUrl("topic:20"));
    EXPECT_EQ(viewer.CurrentTopic(), 20);
    // Anything but a topic is not followed.
    emit viewer.Browser()->anchorClicked(QUrl("https://example.org/"));
    EXPECT_EQ(viewer.CurrentTopic(), 20);
    ASSERT_TRUE(viewer.Back());
    EXPECT_EQ(viewer.CurrentTopic(), 14);
    ASSERT_TRUE(viewer.Back());
    EXPECT_EQ(viewer.CurrentTopic(), 1);
    EXPECT_FALSE(viewer.Back());
    ASSERT_TRUE(viewer.Forward());
    EXPECT_EQ(viewer.CurrentTopic(), 14);
    // A new topic drops the topics ahead.
    viewer.ShowTopic(10);
    EXPECT_FALSE(viewer.Forward());
    ASSERT_TRUE(viewer.Back());
    EXPECT_EQ(viewer.CurrentTopic(), 14);
}

TEST(HelpViewer, SearchStartsEmptyAndFindsTemperature) {
    HelpViewer viewer(ShippedHelp);
    viewer.ShowSearch();
    HelpSearchDialog* search = viewer.SearchDialog();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    EXPECT_EQ(search->Word(), "");
    EXPECT_EQ(search->Listed().size(), static_cast<qsizetype>(viewer.Document().Topics().size()));

    QTest::keyClicks(search->WordField(), "Temperature");
    const QStringList found = search->Listed();
    EXPECT_TRUE(found.contains("Temperature converter"));
    EXPECT_TRUE(found.contains("Temperature: readings and differences"));
    EXPECT_FALSE(found.contains("The calculator"));

    search->Choose(static_cast<int>(found.indexOf("Temperature: readings and differences")));
    EXPECT_EQ(viewer.CurrentTopic(), 20);
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_FALSE(search->isVisible());

    // Opened again, the word is empty again.
    viewer.ShowSearch();
    EXPECT_EQ(search->Word(), "");
    QTest::keyClicks(search->WordField(), "nothing matches this");
    EXPECT_TRUE(search->Listed().isEmpty());
}

TEST(HelpViewer, EnterInTheSearchShowsTheHighlightedTopic) {
    HelpViewer viewer(ShippedHelp);
    viewer.ShowSearch();
    HelpSearchDialog* search = viewer.SearchDialog();
    QTest::keyClicks(search->WordField(), "temp");
    ASSERT_GE(search->Listed().size(), 2);
    QTest::keyClick(search->WordField(), Qt::Key_Down);
    EXPECT_EQ(search->List()->currentRow(), 1);
    QTest::keyClick(search->WordField(), Qt::Key_Return);
    EXPECT_TRUE(viewer.CurrentTopic() == 14 || viewer.CurrentTopic() == 20);
    EXPECT_EQ(viewer.windowTitle().toStdString(), "Kelunor Help - " + search->Listed().at(1).toStdString());
}

TEST(HelpViewer, MissingFileSaysHelpIsNotAvailable) {
    HelpViewer viewer(QStringLiteral("/nonexistent/KELUNOR.HLP"));
    viewer.ShowTopic(10);
    EXPECT_FALSE(viewer.Available());
    EXPECT_EQ(viewer.CurrentTopic(), -1);
    EXPECT_TRUE(Text(viewer).contains("Help is not available"));
    EXPECT_TRUE(Text(viewer).contains("/nonexistent/KELUNOR.HLP"));
    viewer.ShowSearch();
    EXPECT_TRUE(viewer.SearchDialog()->Listed().isEmpty());
}

TEST(HelpViewer, DamagedFileShowsWhatItCan) {
    TempHelpFile file(
        std::string("@topic 10\n@title Calculator\nThe [converter](topic:14).\n"
                    "@topic oops\n\xff\xfe\0garbage\n@topic 14\n@title Converter\n@bogus\ntext",
                    105));
    HelpViewer viewer(file.Path());
    viewer.ShowTopic(14);
    EXPECT_EQ(viewer.CurrentTopic(), 14);
    EXPECT_TRUE(Text(viewer).contains("Converter"));
    viewer.ShowTopic(12);
    EXPECT_EQ(viewer.CurrentTopic(), -1);
    EXPECT_TRUE(Text(viewer).contains("no topic number 12"));
    // Without a contents topic, the contents lists every topic.
    viewer.ShowTopic(1);
    EXPECT_TRUE(Text(viewer).contains("Calculator"));
    EXPECT_TRUE(Text(viewer).contains("Converter"));
}

class ContextHelpTest : public ::testing::Test {
protected:
    void SetUp() override { filter = InstallContextHelp(help); }
    void TearDown() override { delete filter; }
    // Shows the window, makes it active and puts the focus into the widget.
    static void Activate(QWidget* window, QWidget* focus) {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        focus->setFocus();
    }
    RecordingHelp help;
    ContextHelp* filter = nullptr;
};

TEST_F(ContextHelpTest, F1OpensTheTopicOfTheActiveWindow) {
    QWidget calculator;
    SetHelpContext(&calculator, 10);
    auto* field = new QLineEdit(&calculator);
    Activate(&calculator, field);
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_EQ(help.topics, std::vector<int>{10});
    EXPECT_EQ(field->text(), "");

    // A dialog with a topic of its own; another without one gets the contents,
    // not the topic of the window it belongs to.
    QDialog format(&calculator);
    SetHelpContext(&format, 13);
    auto* inFormat = new QLineEdit(&format);
    Activate(&format, inFormat);
    QTest::keyClick(inFormat, Qt::Key_F1);
    QDialog about(&calculator);
    auto* inAbout = new QLineEdit(&about);
    Activate(&about, inAbout);
    QTest::keyClick(inAbout, Qt::Key_F1);
    EXPECT_EQ(help.topics, (std::vector<int>{10, 13, ContentsTopic}));

    // Other keys, and F1 with a modifier, pass through.
    QTest::keyClick(inAbout, Qt::Key_A);
    QTest::keyClick(inAbout, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(inAbout->text(), "a");
    EXPECT_EQ(help.topics.size(), 3u);
}

TEST_F(ContextHelpTest, F1InAMenuOpensTheTopicOfTheHighlightedItem) {
    QWidget calculator;
    SetHelpContext(&calculator, 10);
    auto* field = new QLineEdit(&calculator);
    Activate(&calculator, field);
    QMenu options(&calculator);
    QAction* browser = options.addAction("&List Defined Terms ...");
    SetHelpContext(browser, 11);
    QAction* about = options.addAction("&About ...");
    options.popup(calculator.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&options));

    options.setActiveAction(browser);
    QTest::keyClick(&options, Qt::Key_F1);
    EXPECT_EQ(help.topics, std::vector<int>{11});
    EXPECT_FALSE(options.isVisible());

    // An item without a topic: the window's.
    options.popup(calculator.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&options));
    options.setActiveAction(about);
    QTest::keyClick(&options, Qt::Key_F1);
    EXPECT_EQ(help.topics, (std::vector<int>{11, 10}));
}

// Help asked for from a modal dialog must not be blocked by it.
TEST(HelpViewer, OverAModalDialogTheViewerIsModalItself) {
    HelpViewer viewer(ShippedHelp);
    QDialog format;
    format.setWindowModality(Qt::ApplicationModal);
    format.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &format);
    viewer.ShowTopic(13);
    EXPECT_EQ(viewer.windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(viewer.isVisible());
    format.close();
    viewer.ShowTopic(10);
    EXPECT_EQ(viewer.windowModality(), Qt::NonModal);
    EXPECT_TRUE(viewer.isVisible());
}

}  // namespace
}  // namespace kelunor::test

int main(int argc, char** argv) {
    // Headless whatever the environment, also when ctest only lists the tests.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
