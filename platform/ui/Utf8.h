// UTF-8 decoding for text layout: malformed bytes become U+FFFD instead of stopping the text.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// The code point starting at `pos`; advances `pos` past it (at least one byte).
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

} // namespace platform
