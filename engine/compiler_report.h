// How the compiler's reports show text from a definitions file: a character
// that cannot be seen is written out, so that the user can find it, and a
// long line is shortened, so that a report stays small and quick to show
// whatever the file holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelunor {

// The most characters of a line, a word or an expression a report shows.
inline constexpr size_t ShownLength = 1000;

// s with every character beyond printable ASCII written visibly: <NUL>,
// <TAB>, <LF> and <CR>; <U+XXXX> (at least four capital hex digits) for any
// other code point of valid UTF-8, control characters and DEL included; \xHH
// for a byte that is not part of valid UTF-8. Printable ASCII is kept.
std::string Visible(std::string_view s);

// The visible form of the one character at offset i of s: a code point of
// valid UTF-8 starting there, or else the byte alone.
std::string VisibleCharAt(std::string_view s, size_t i);

// s as read, when it has at most ShownLength characters; else its first
// ShownLength characters followed by " ... (N more characters left out)". A
// character is a code point of valid UTF-8 or a byte outside it, as Visible
// writes them. Linear in the length of s.
std::string Shortened(std::string_view s);

}  // namespace kelunor
