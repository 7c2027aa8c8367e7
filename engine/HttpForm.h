#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An HTML form for a POST: fields kept in the order they were added and sent
// URL-encoded (application/x-www-form-urlencoded).
class HttpForm {
public:
    struct Field {
        std::string name;
        std::string value;
    };

    void add(std::string name, std::string value) { fields_.push_back({std::move(name), std::move(value)}); }
    const std::vector<Field>& fields() const { return fields_; }
    // The value of the first field with that name, or nullptr.
    const std::string* find(std::string_view name) const;
    // "name=value&..." with every byte outside [A-Za-z0-9-._~] percent-encoded
    // and spaces written as '+'.
    std::string encoded() const;

    static std::string encode(std::string_view text);

private:
    std::vector<Field> fields_;
};

}  // namespace engine
