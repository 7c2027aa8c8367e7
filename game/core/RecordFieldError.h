#pragma once

#include <stdexcept>
#include <string>

namespace Com::Quenby::Ostral::Utility {

// A member of a record object whose value does not fit its field. The record
// reader adds the file and the record to the message.
class RecordFieldError : public std::runtime_error {
public:
    RecordFieldError(const std::string& field, const std::string& what)
        : std::runtime_error("field '" + field + "': " + what) {}
};

}  // namespace Com::Quenby::Ostral::Utility
