// The help-file reader, on small files that show each rule and each kind of
// damage, and on the shipped KELUNOR.HLP.

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/help_file.h"
#include "tests/data/shipped.h"

namespace kelunor::test {
namespace {

std::vector<int> Contexts(const HelpDocument& doc) {
    std::vector<int> out;
    for (const HelpTopic& t : doc.Topics()) out.push_back(t.context);
    return out;
}

std::vector<int> Contexts(const std::vector<const HelpTopic*>& topics) {
    std::vector<int> out;
    for (const HelpTopic* t : topics) out.push_back(t->context);
    return out;
}

TEST(HelpFile, ReadsTopicsTitlesKeywordsAndBodies) {
    const HelpDocument doc = HelpDocument::Parse(
        "preamble, not shown\n"
        "@topic 10\n"
        "@title  The calculator \n"
        "@keywords calculator; X ;; convert\n"
        "@keywords memory cells\n"
        "\n"
        "First line.\n"
        "@@topic is text here\n"
        "\n"
        "Last line.\n"
        "\n"
        "@topic 1\n"
        "Contents without a title.\n");
    EXPECT_TRUE(doc.Problems().empty());
    ASSERT_EQ(Contexts(doc), (std::vector<int>{10, 1}));
    const HelpTopic& calc = doc.Topics()[0];
    EXPECT_EQ(calc.title, "The calculator");
    EXPECT_EQ(calc.keywords, (std::vector<std::string>{"calculator", "X", "convert", "memory cells"}));
    EXPECT_EQ(calc.body, "First line.\n@topic is text here\n\nLast line.");
    EXPECT_EQ(calc.line, 2);
    EXPECT_EQ(doc.Find(1)->title, "Topic 1");
    EXPECT_EQ(doc.Find(1)->body, "Contents without a title.");
    EXPECT_EQ(doc.Find(2), nullptr);
}

TEST(HelpFile, AcceptsEveryLineEndAndAByteOrderMark) {
    for (const char* text : {"\xEF\xBB\xBF@topic 3\n@title T\nbody\n", "@topic 3\r\n@title T\r\nbody\r\n",
                             "@topic 3\r@title T\rbody", "@topic 3\n@title T\r\nbody"}) {
        const HelpDocument doc = HelpDocument::Parse(text);
        ASSERT_EQ(Contexts(doc), (std::vector<int>{3}));
        EXPECT_EQ(doc.Topics()[0].title, "T");
        EXPECT_EQ(doc.Topics()[0].body, "body");
        EXPECT_TRUE(doc.Problems().empty());
    }
}

// Whatever is damaged is skipped and listed; the rest is still read.
TEST(HelpFile, SkipsWhatIsDamagedAndKeepsTheRest) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> contexts;
        std::vector<int> problemLines;
    };
    const std::vector<Case> cases = {
        {"empty file", "", {}, {}},
        {"no topic at all", "just text\n@title lost\n", {}, {}},
        {"topic number not a number", "@topic x\n@title X\ntext\n@topic 2\n@title Two\n", {2}, {1}},
        {"negative number", "@topic -5\n@topic 5\n", {5}, {1}},
        {"number beyond an int", "@topic 99999999999\n@topic 7\n", {7}, {1}},
        {"number with trailing junk", "@topic 12a\n@topic 12\n", {12}, {1}},
        {"second topic of a number", "@topic 4\n@title First\n@topic 4\n@title Second\ntext\n", {4}, {3}},
        {"unknown directive", "@topic 1\n@colour red\ntext\n", {1}, {2}},
        {"truncated in its header", "@topic 1\n@title One\n@topic 2\n@key", {1, 2}, {4}},
        {"bytes of every kind", std::string("@topic 1\n\0\xff\xfe\x01\n@topic 2\n", 23), {1, 2}, {}},
        {"@topic glued to text", "@topic 3\n@topics 4\n", {3}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HelpDocument doc = HelpDocument::Parse(c.text);
        EXPECT_EQ(Contexts(doc), c.contexts);
        std::vector<int> lines;
        for (const HelpProblem& p : doc.Problems()) lines.push_back(p.line);
        EXPECT_EQ(lines, c.problemLines);
        for (const HelpTopic& t : doc.Topics()) EXPECT_FALSE(t.title.empty());
    }
    EXPECT_EQ(HelpDocument::Parse("@topic 4\n@title First\n@topic 4\n@title Second\n").Find(4)->title,
              "First");
}

TEST(HelpFile, SearchMatchesTheStartOfTitleWordsAndKeywords) {
    const HelpDocument doc = HelpDocument::Parse(
        "@topic 14\n@title Temperature converter\n@keywords celsius; fahrenheit\n"
        "@topic 20\n@title Readings and differences\n@keywords temperature; degc\n"
        "@topic 10\n@title The calculator\n@keywords convert\n"
        "@topic 30\n@title Contemporary units\n");
    struct Case {
        const char* word;
        std::vector<int> contexts;  // sorted by title
    };
    const std::vector<Case> cases = {
        {"", {30, 20, 14, 10}},      {"   ", {30, 20, 14, 10}},
        {"temperature", {20, 14}},   {"TEMP", {20, 14}},
        {" Temperature ", {20, 14}}, {"calc", {10}},  // a word of the title
        {"conv", {14, 10}},                           // a title word and a keyword
        {"temporary", {}},           {"verter", {}},  // not in the middle of a word
        {"the calculator", {10}},    {"deg", {20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(Contexts(doc.Search(c.word)), c.contexts);
    }
}

TEST(HelpFile, LinkTargets) {
    EXPECT_EQ(HelpLinkTarget("topic:14"), 14);
    EXPECT_EQ(HelpLinkTarget("topic:0"), 0);
    for (const char* href : {"topic:", "topic:x", "topic:-1", "topic:1 ", "http://example.org", "#14", ""})
        EXPECT_EQ(HelpLinkTarget(href), -1) << href;
}

TEST(HelpFile, MissingOrUnreadableFileIsReportedNotRead) {
    const HelpFileResult missing = LoadHelpFile(DataDir + "/no-such-help-file.hlp");
    EXPECT_FALSE(missing.read);
    EXPECT_FALSE(missing.error.empty());
    EXPECT_TRUE(missing.document.Empty());
    const HelpFileResult directory = LoadHelpFile(DataDir);
    EXPECT_FALSE(directory.read);
    EXPECT_FALSE(directory.error.empty());
}

class ShippedHelp : public ::testing::Test {
protected:
    static void SetUpTestSuite() { help = LoadHelpFile(DataDir + "/KELUNOR.HLP"); }
    static HelpFileResult help;
};
HelpFileResult ShippedHelp::help;

TEST_F(ShippedHelp, HasTheProgramsTopicsAndNoProblems) {
    ASSERT_TRUE(help.read) << help.error;
    const HelpDocument& doc = help.document;
    for (const HelpProblem& p : doc.Problems()) ADD_FAILURE() << "line " << p.line << ": " << p.text;
    const std::vector<std::pair<int, std::string>> topics = {
        {1, "Contents"},
        {10, "The calculator"},
        {11, "The definitions browser"},
        {12, "Editing the definitions"},
        {13, "Numeric output format"},
        {14, "Temperature converter"},
    };
    for (const auto& [context, title] : topics) {
        SCOPED_TRACE(context);
        const HelpTopic* t = doc.Find(context);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->title, title);
        EXPECT_FALSE(t->body.empty());
    }
}

TEST_F(ShippedHelp, EveryLinkLeadsToATopicAndEveryTopicIsReachable) {
    const HelpDocument& doc = help.document;
    std::set<int> linked;
    const std::regex link("\\]\\(([^)]*)\\)");
    for (const HelpTopic& t : doc.Topics())
        for (auto it = std::sregex_iterator(t.body.begin(), t.body.end(), link); it != std::sregex_iterator();
             ++it) {
            const int target = HelpLinkTarget((*it)[1].str());
            EXPECT_NE(target, -1) << "topic " << t.context << " links to " << (*it)[1];
            EXPECT_NE(doc.Find(target), nullptr) << "topic " << t.context << " links to " << (*it)[1];
            linked.insert(target);
        }
    for (const HelpTopic& t : doc.Topics())
        if (t.context != 1) {
            EXPECT_TRUE(linked.count(t.context)) << "nothing links to topic " << t.context;
        }
}

// The calculator's temperature note sends users to search for "Temperature".
TEST_F(ShippedHelp, SearchFindsTemperature) {
    const std::vector<int> found = Contexts(help.document.Search("Temperature"));
    EXPECT_NE(std::find(found.begin(), found.end(), 14), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), 20), found.end());
    EXPECT_EQ(help.document.Search("").size(), help.document.Topics().size());
}

}  // namespace
}  // namespace kelunor::test
