#include "calc/drag_text.h"

#include <charconv>

#include "engine/format.h"

namespace kelunor {
namespace {

// Reads one number after a single blank from [p, end); false unless it is
// there, p past it on success.
template <typename T>
bool ReadField(const char*& p, const char* end, T& out) {
    if (p >= end || *p != ' ') return false;
    const auto r = std::from_chars(p + 1, end, out);
    if (r.ec != std::errc()) return false;
    p = r.ptr;
    return true;
}

}  // namespace

std::string DragText(const Quantity& q) {
    std::string text = "1 " + ShortestNumber(q.Value);
    for (int i = 1; i <= MaxFund; ++i) {
        char buf[8];
        const auto res = std::to_chars(buf, buf + sizeof buf, q.Dims[i]);
        text += ' ';
        text.append(buf, res.ptr);
    }
    text += '\n';
    text += q.Name;
    return text;
}

std::optional<Quantity> ParseDragText(std::string_view text) {
    if (text.size() > MaxDragTextBytes) return std::nullopt;
    const size_t eol = text.find('\n');
    if (eol == std::string_view::npos) return std::nullopt;
    const char* p = text.data();
    const char* end = p + eol;
    int format = 0;
    const auto r = std::from_chars(p, end, format);
    if (r.ec != std::errc() || format != 1) return std::nullopt;
    p = r.ptr;
    Quantity q;
    if (!ReadField(p, end, q.Value)) return std::nullopt;
    for (int i = 1; i <= MaxFund; ++i) {
        if (!ReadField(p, end, q.Dims[i])) return std::nullopt;
    }
    if (p != end) return std::nullopt;
    q.Name.assign(text.substr(eol + 1));
    return q;
}

}  // namespace kelunor
