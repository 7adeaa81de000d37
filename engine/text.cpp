#include "engine/text.h"

namespace kelunor {

void AsciiLowerInPlace(std::string& s) {
    for (char& c : s) c = AsciiLower(c);
}

std::string AsciiLowered(std::string_view s) {
    std::string out(s);
    AsciiLowerInPlace(out);
    return out;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    return lines;
}

std::vector<std::string_view> SplitLinesAtAnyEnd(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        lines.push_back(text.substr(pos, end - pos));
        const bool crlf = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
        pos = crlf ? end + 2 : end + 1;
    }
    return lines;
}

}  // namespace kelunor
