// The text a quantity travels as when it is dragged between the places of the
// calculator window (and between running copies of the program): "1" (the
// format), the value in its shortest exact form and the twelve exponents,
// separated by single blanks; a line feed; the name as UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/tables.h"

namespace kelunor {

// The longest text accepted from a drop (a field holds at most 32767
// characters of up to four bytes each, plus the numbers).
inline constexpr size_t MaxDragTextBytes = 256 * 1024;

std::string DragText(const Quantity& q);

// The quantity of a drag text, or nothing unless the text is exactly of the
// form DragText writes (and not longer than MaxDragTextBytes).
std::optional<Quantity> ParseDragText(std::string_view text);

}  // namespace kelunor
