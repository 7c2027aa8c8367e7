#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Com::Quenby::Ostral::Utility {

// Reads the members of one record object into fields of fixed types. An
// absent member leaves its field as it is. A value that does not fit its
// field (a number outside the field's range, a fraction for an integer,
// text for a number, null) throws RecordFieldError naming the field, where a
// plain conversion would wrap, truncate or be undefined.
class RecordFields {
public:
    explicit RecordFields(const nlohmann::json& object) : object_(object) {}

    void Read(const char* name, std::int32_t& field) const;
    void Read(const char* name, float& field) const;
    void Read(const char* name, std::string& field) const;

private:
    const nlohmann::json* Member(const char* name) const;

    const nlohmann::json& object_;
};

}  // namespace Com::Quenby::Ostral::Utility
