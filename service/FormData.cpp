/*
 * Splits a form text at '&', then each segment at its first '=', and decodes both halves into
 * fields_ in the order sent. Repeated names are kept there, and value() detects them on lookup.
 */
#include "service/FormData.h"

namespace service {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> FormData::decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both hex digits must be present: in "%4" i is 0 and i + 2 equals the size, 2, so it
            // is refused.
            if (i + 2 >= text.size()) return std::nullopt;
            int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // For example, "%41" gives 4 * 16 + 1 = 65, the letter A.
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<FormData> FormData::parse(std::string_view text) {
    FormData form;
    while (!text.empty()) {
        std::size_t amp = text.find('&');
        std::string_view segment = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
        if (segment.empty()) continue;
        // Splitting comes before decoding, so an escaped "%26" or "%3D" stays data. "a=b=c" gives
        // the name "a" and the value "b=c".
        std::size_t eq = segment.find('=');
        auto name = decode(segment.substr(0, eq));
        auto value = decode(eq == std::string_view::npos ? std::string_view{} : segment.substr(eq + 1));
        if (!name || !value) return std::nullopt;
        form.fields_.emplace_back(std::move(*name), std::move(*value));
    }
    return form;
}

std::string_view FormData::queryOf(std::string_view target) {
    std::size_t q = target.find('?');
    return q == std::string_view::npos ? std::string_view{} : target.substr(q + 1);
}

// The returned view points into this form's own strings, so it must not outlive the form.
std::optional<std::string_view> FormData::value(std::string_view name) const {
    std::optional<std::string_view> found;
    for (const auto& [n, v] : fields_) {
        if (n != name) continue;
        if (found) return std::nullopt;
        found = v;
    }
    return found;
}

}  // namespace service
