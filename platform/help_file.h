// The help file KELUNOR.HLP: plain UTF-8 text made of topics, each with a
// context number, a title, keywords and a body in Markdown.
//
//   Lines before the first topic are a preamble and are not shown.
//   @topic 14                      starts a topic; the number is its context
//   @title Temperature converter   the title shown and searched
//   @keywords temperature; celsius; fahrenheit
//                                  search words, separated by ";" (a line
//                                  may be repeated to add more)
//   Every other line is body text in Markdown, up to the next @topic.
//   A link to another topic is written [text](topic:11).
//   A line that must start with "@" in the body is written with "@@".
//
// The reader accepts any bytes: whatever it cannot use (a topic number that
// is not a number, a second topic under the same number, an unknown "@"
// line) is skipped and listed as a problem, and the rest of the file is
// still read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelunor {

struct HelpTopic {
    int context = 0;
    std::string title;
    std::vector<std::string> keywords;
    std::string body;  // Markdown, lines joined by "\n"
    int line = 0;      // the line of its @topic
};

struct HelpProblem {
    int line = 0;
    std::string text;
};

class HelpDocument {
public:
    static HelpDocument Parse(std::string_view text);

    // Topics in file order.
    const std::vector<HelpTopic>& Topics() const { return topics_; }
    // The topic with that context number, or nullptr.
    const HelpTopic* Find(int context) const;
    // The topics whose title or one of whose keywords matches the word:
    // ignoring case and surrounding blanks, the word begins the title, a
    // word of the title, or a keyword. The empty word matches every topic.
    // Sorted by title.
    std::vector<const HelpTopic*> Search(std::string_view word) const;
    const std::vector<HelpProblem>& Problems() const { return problems_; }
    bool Empty() const { return topics_.empty(); }

private:
    std::vector<HelpTopic> topics_;
    std::vector<HelpProblem> problems_;
};

struct HelpFileResult {
    bool read = false;  // false: missing or unreadable, see error
    std::string error;  // the system's description of what went wrong
    HelpDocument document;
};

// Reads and parses the help file. A missing or unreadable file gives
// read = false and an empty document.
HelpFileResult LoadHelpFile(const std::string& path);

// The context number of a link target "topic:N", or -1 for any other link.
int HelpLinkTarget(std::string_view href);

}  // namespace kelunor
