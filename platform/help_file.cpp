#include "platform/help_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/text.h"

namespace kelunor {
namespace {

// Spaces and tabs around directives, keywords and search words.
constexpr std::string_view LineBlanks = " \t";

// ASCII letters only are folded: other bytes (UTF-8 included) compare as
// they are.
bool BeginsWith(std::string_view text, std::string_view folded) {
    if (text.size() < folded.size()) return false;
    for (size_t i = 0; i < folded.size(); ++i)
        if (AsciiLower(text[i]) != folded[i]) return false;
    return true;
}

bool IsWordByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || u >= 0x80;
}

bool TitleMatches(std::string_view title, std::string_view folded) {
    for (size_t i = 0; i < title.size(); ++i) {
        if (i > 0 && IsWordByte(title[i - 1])) continue;  // only where a word starts
        if (BeginsWith(title.substr(i), folded)) return true;
    }
    return false;
}

// A non-negative decimal number that fits an int; -1 otherwise.
int ReadContext(std::string_view s) {
    if (s.empty() || s.front() < '0' || s.front() > '9') return -1;
    int value = -1;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return -1;
    return value;
}

bool Directive(std::string_view line, std::string_view name, std::string_view& rest) {
    if (line.size() < name.size() || line.substr(0, name.size()) != name) return false;
    rest = line.substr(name.size());
    if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') return false;
    rest = Trimmed(rest, LineBlanks);
    return true;
}

void AddKeywords(HelpTopic& topic, std::string_view list) {
    while (!list.empty()) {
        const size_t semi = list.find(';');
        const std::string_view k = Trimmed(list.substr(0, semi), LineBlanks);
        if (!k.empty()) topic.keywords.emplace_back(k);
        if (semi == std::string_view::npos) break;
        list.remove_prefix(semi + 1);
    }
}

}  // namespace

HelpDocument HelpDocument::Parse(std::string_view text) {
    HelpDocument doc;
    // A byte-order mark is not part of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    HelpTopic* current = nullptr;  // the topic being read, nullptr while skipping
    bool bodyStarted = false;
    int lineNo = 0;
    auto finish = [&] {
        if (!current) return;
        // Blank lines at the end are not part of the body; those at its
        // start were never added.
        std::string& b = current->body;
        const size_t last = b.find_last_not_of("\n \t");
        b.erase(last == std::string::npos ? 0 : last + 1);
        if (current->title.empty()) current->title = "Topic " + std::to_string(current->context);
    };

    for (std::string_view line : SplitLinesAtAnyEnd(text)) {
        ++lineNo;

        std::string_view rest;
        if (Directive(line, "@topic", rest)) {
            finish();
            current = nullptr;
            bodyStarted = false;
            const int context = ReadContext(rest);
            if (context < 0) {
                doc.problems_.push_back({lineNo, "not a topic number: \"" + std::string(rest) + "\""});
            } else if (doc.Find(context)) {
                doc.problems_.push_back(
                    {lineNo, "a second topic " + std::to_string(context) + " is ignored"});
            } else {
                doc.topics_.push_back({context, {}, {}, {}, lineNo});
                current = &doc.topics_.back();
            }
            continue;
        }
        if (!current) continue;  // preamble, or a topic that is skipped
        if (!bodyStarted && Directive(line, "@title", rest)) {
            current->title = std::string(rest);
            continue;
        }
        if (!bodyStarted && Directive(line, "@keywords", rest)) {
            AddKeywords(*current, rest);
            continue;
        }
        if (!line.empty() && line.front() == '@') {
            if (line.size() >= 2 && line[1] == '@') {
                line.remove_prefix(1);
            } else {
                doc.problems_.push_back({lineNo, "unknown line \"" + std::string(line.substr(0, 40)) + "\""});
                continue;
            }
        }
        if (!bodyStarted && IsBlank(line, LineBlanks)) continue;
        bodyStarted = true;
        current->body.append(line);
        current->body.push_back('\n');
    }
    finish();
    return doc;
}

const HelpTopic* HelpDocument::Find(int context) const {
    for (const HelpTopic& t : topics_)
        if (t.context == context) return &t;
    return nullptr;
}

std::vector<const HelpTopic*> HelpDocument::Search(std::string_view word) const {
    const std::string folded = AsciiLowered(Trimmed(word, LineBlanks));
    std::vector<const HelpTopic*> found;
    for (const HelpTopic& t : topics_) {
        bool match = folded.empty() || TitleMatches(t.title, folded);
        for (size_t i = 0; !match && i < t.keywords.size(); ++i) match = BeginsWith(t.keywords[i], folded);
        if (match) found.push_back(&t);
    }
    std::stable_sort(found.begin(), found.end(), [](const HelpTopic* a, const HelpTopic* b) {
        return AsciiLowered(a->title) < AsciiLowered(b->title);
    });
    return found;
}

HelpFileResult LoadHelpFile(const std::string& path) {
    HelpFileResult result;
    errno = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        result.error = std::strerror(errno ? errno : ENOENT);
        return result;
    }
    std::string text;
    char chunk[65536];
    for (;;) {
        const size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
        text.append(chunk, n);
        if (n < sizeof chunk) break;
    }
    if (std::ferror(file.get())) {
        result.error = std::strerror(errno ? errno : EIO);
        return result;
    }
    result.read = true;
    result.document = HelpDocument::Parse(text);
    return result;
}

int HelpLinkTarget(std::string_view href) {
    constexpr std::string_view scheme = "topic:";
    if (href.substr(0, scheme.size()) != scheme) return -1;
    return ReadContext(href.substr(scheme.size()));
}

}  // namespace kelunor
