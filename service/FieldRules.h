#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace service {

// The checks every outside value passes before it is used: length and
// character set first, so nothing else sees a text of unknown shape.
class FieldRules {
public:
    // The characters of a terminal id after its two-letter platform prefix.
    static constexpr std::string_view TerminalIdChars = "ABCDEFGHIJKLMNPQRSTUVWXYZ23456789";
    static constexpr std::size_t TerminalIdLength = 18;
    static constexpr std::size_t MaxCodeLength = 32;

    // Two capital letters, then 16 characters of TerminalIdChars.
    static bool isTerminalId(std::string_view text);
    // 1 to MaxCodeLength characters of A-Z, a-z, 0-9, '-' and '_'.
    static bool isGiftCode(std::string_view text);
    // "yyyy-MM-dd HH:mm:ss" with month, day and time in range.
    static bool isDateTime(std::string_view text);
    // "yyyy-MM-dd" with month and day in range.
    static bool isDate(std::string_view text);
    // A decimal integer (optional '-', at most 18 digits) within [min, max].
    static std::optional<std::int64_t> integer(std::string_view text, std::int64_t min, std::int64_t max);
};

}  // namespace service
