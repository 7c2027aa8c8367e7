/*
 * Checks UTF-8 text and rewrites it for display or for logs. sequenceLength judges one position,
 * and walk uses it to split a text into well-formed sequences and stray bytes. The public
 * functions differ only in what they do with each of the two, so they agree on what counts as
 * malformed.
 */
#include "engine/Utf8.h"

namespace engine::utf8 {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

void appendEscaped(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 0x0F]);
}

}  // namespace

// Returns the byte count of the well-formed sequence at `at`, or 0 if there is none. `at` must be
// below text.size(), because the lead byte is read before any bounds check.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    // C0 and C1 could only start overlong forms, and F5 upwards would pass U+10FFFF, so they get 0
    // just as a lone continuation byte does.
    std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    // Must come before the loop below, which would otherwise read past the end of a sequence cut
    // short.
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if (!isContinuation(byte(k))) return 0;
    // The second byte's range rules out overlong forms, surrogates and
    // values past U+10FFFF.
    unsigned char second = byte(1);
    if (lead == 0xE0 && second < 0xA0) return 0;
    if (lead == 0xED && second > 0x9F) return 0;
    if (lead == 0xF0 && second < 0x90) return 0;
    if (lead == 0xF4 && second > 0x8F) return 0;
    return length;
}

namespace {

// Calls `character` with each well-formed sequence and `stray` with each
// byte that is not part of one, in order.
template <class Character, class Stray>
void walk(std::string_view text, Character character, Stray stray) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = sequenceLength(text, i);
        if (n == 0) {
            stray(static_cast<unsigned char>(text[i]));
            // Moves on by one byte only, so a valid character after a broken sequence is kept: E2
            // 82 41 gives two strays and then "A".
            ++i;
        } else {
            character(text.substr(i, n));
            i += n;
        }
    }
}

}  // namespace

bool isValid(std::string_view text) {
    bool valid = true;
    walk(
        text, [](std::string_view) {}, [&](unsigned char) { valid = false; });
    return valid;
}

std::string toDisplayable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Each stray byte becomes its own U+FFFD, so the result can be longer than the reserved size.
    walk(
        text, [&](std::string_view character) { out += character; }, [&](unsigned char) { out += "\xEF\xBF\xBD"; });
    return out;
}

std::string toLoggable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    auto character = [&](std::string_view c) {
        auto first = static_cast<unsigned char>(c.front());
        // Control characters, line breaks included, are written as hex, so a newline becomes \x0A
        // and the logged text stays on one line.
        if (c.size() == 1 && (first < 0x20 || first == 0x7F))
            appendEscaped(out, first);
        else if (first == '\\')
            out += "\\\\";  // so a logged "\\x41" cannot pass for an escaped byte
        else
            out += c;
    };
    walk(text, character, [&](unsigned char bad) { appendEscaped(out, bad); });
    return out;
}

}  // namespace engine::utf8
