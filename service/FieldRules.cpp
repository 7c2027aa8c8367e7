/*
 * Tests the shape of texts before they are used as ids, codes, dates or numbers. The date checks
 * compare length and separators first, which keeps the fixed offsets they read afterwards inside
 * the text. digits() supplies their numbers, and its -1 lies outside each range tested, so a
 * non-digit is refused without a separate check.
 */
#include "service/FieldRules.h"

namespace service {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number of the digits at text[at, at + count), or -1 when one is not a digit.
int digits(std::string_view text, std::size_t at, std::size_t count) {
    // There is no bounds check here: callers must have made sure that at + count is within the
    // text.
    int n = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!isDigit(text[i])) return -1;
        n = n * 10 + (text[i] - '0');
    }
    return n;
}

}  // namespace

bool FieldRules::isTerminalId(std::string_view text) {
    if (text.size() != TerminalIdLength) return false;
    for (std::size_t i = 0; i < 2; ++i)
        if (text[i] < 'A' || text[i] > 'Z') return false;
    for (std::size_t i = 2; i < text.size(); ++i)
        if (TerminalIdChars.find(text[i]) == std::string_view::npos) return false;
    return true;
}

bool FieldRules::isGiftCode(std::string_view text) {
    if (text.empty() || text.size() > MaxCodeLength) return false;
    for (char c : text) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit(c) || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

bool FieldRules::isDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    return year >= 0 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool FieldRules::isDateTime(std::string_view text) {
    if (text.size() != 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':') return false;
    if (!isDate(text.substr(0, 10))) return false;
    int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::optional<std::int64_t> FieldRules::integer(std::string_view text, std::int64_t min, std::int64_t max) {
    bool negative = !text.empty() && text[0] == '-';
    std::string_view number = negative ? text.substr(1) : text;
    // Eighteen digits stay below 10^18, well inside an int64, so the loop cannot overflow. Leading
    // zeros count towards the 18, and a lone "-" leaves nothing and is refused.
    if (number.empty() || number.size() > 18) return std::nullopt;
    std::int64_t n = 0;
    for (char c : number) {
        if (!isDigit(c)) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    // The sign is applied before the range check, so "-5" is compared as -5; "-0" becomes 0.
    if (negative) n = -n;
    if (n < min || n > max) return std::nullopt;
    return n;
}

}  // namespace service
