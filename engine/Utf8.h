#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Byte length of the well-formed UTF-8 sequence that starts at `text[at]`
// (no overlong forms, no surrogates, nothing above U+10FFFF), or 0 when the
// bytes there are not one.
std::size_t sequenceLength(std::string_view text, std::size_t at);

bool isValid(std::string_view text);

// The text with every byte that is not part of a well-formed sequence
// replaced by U+FFFD: safe to draw and to store as text.
std::string toDisplayable(std::string_view text);

// The text for one log line: well-formed characters as they are, every
// other byte and every control character (line ends included) written as
// \xNN and a backslash doubled, so outside text can neither break the log's encoding nor forge lines.
std::string toLoggable(std::string_view text);

}  // namespace engine::utf8
