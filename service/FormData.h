#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace service {

// The fields of an URL-encoded form body or query string ("a=1&b=x%20y").
// Parsing is strict: a malformed percent escape rejects the whole text, so a
// request is either read exactly as sent or refused.
class FormData {
public:
    // Parses text; nullopt when an escape is malformed ("%", "%4", "%zz").
    // Empty segments ("a=1&&b=2") are skipped; a segment without "=" is a
    // field with an empty value. '+' stands for a space.
    static std::optional<FormData> parse(std::string_view text);

    // The query part of a request target ("/notice?appId=x" gives
    // "appId=x"); empty when there is none.
    static std::string_view queryOf(std::string_view target);

    // The value of a field given exactly once; nullopt when it is absent or
    // repeated (a repeated field is ambiguous, so it is never guessed at).
    std::optional<std::string_view> value(std::string_view name) const;

    std::size_t size() const { return fields_.size(); }

private:
    static std::optional<std::string> decode(std::string_view text);

    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace service
