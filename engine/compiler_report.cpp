#include "engine/compiler_report.h"

#include <cstdint>

namespace kelunor {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at offset i of s (with its code
// point), or 0 when the byte there starts none: overlong forms, surrogates
// and code points beyond U+10FFFF are not valid.
size_t SequenceAt(std::string_view s, size_t i, char32_t& code) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (s.size() - i < length || byte(1) < low || byte(1) > high) return 0;
    code = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if (!IsContinuation(byte(k))) return 0;
        code = (code << 6) | (byte(k) & 0x3F);
    }
    return length;
}

// The length of the character at offset i: a valid sequence, or one byte.
size_t CharacterAt(std::string_view s, size_t i) {
    char32_t code = 0;
    const size_t length = SequenceAt(s, i, code);
    return length == 0 ? 1 : length;
}

void AppendHex(std::string& out, uint32_t value, int digits) {
    constexpr std::string_view Hex = "0123456789ABCDEF";
    while (digits < 8 && (value >> (4 * digits)) != 0) ++digits;
    for (int d = digits - 1; d >= 0; --d) out += Hex[(value >> (4 * d)) & 0xF];
}

// Appends the visible form of the character at offset i; returns its length.
size_t AppendVisibleAt(std::string& out, std::string_view s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c < 0x7F) {
        out += static_cast<char>(c);
        return 1;
    }
    switch (c) {
        case 0: out += "<NUL>"; return 1;
        case '\t': out += "<TAB>"; return 1;
        case '\n': out += "<LF>"; return 1;
        case '\r': out += "<CR>"; return 1;
        default: break;
    }
    char32_t code = 0;
    const size_t length = SequenceAt(s, i, code);
    if (length == 0) {
        out += "\\x";
        AppendHex(out, c, 2);
        return 1;
    }
    out += "<U+";
    AppendHex(out, static_cast<uint32_t>(code), 4);
    out += '>';
    return length;
}

}  // namespace

std::string Visible(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) i += AppendVisibleAt(out, s, i);
    return out;
}

std::string VisibleCharAt(std::string_view s, size_t i) {
    std::string out;
    AppendVisibleAt(out, s, i);
    return out;
}

std::string Shortened(std::string_view s) {
    // Each character has at least one byte.
    if (s.size() <= ShownLength) return std::string(s);
    size_t end = 0, characters = 0;
    for (; end < s.size() && characters < ShownLength; ++characters) end += CharacterAt(s, end);
    size_t leftOut = 0;
    for (size_t i = end; i < s.size(); ++leftOut) {
        // Printable ASCII, nearly every byte of a long line, one at a time.
        if (static_cast<unsigned char>(s[i]) < 0x80)
            ++i;
        else
            i += CharacterAt(s, i);
    }
    if (leftOut == 0) return std::string(s);
    return std::string(s.substr(0, end)) + " ... (" + std::to_string(leftOut) + " more character" +
           (leftOut == 1 ? "" : "s") + " left out)";
}

}  // namespace kelunor
