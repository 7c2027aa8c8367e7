#pragma once

#include <stdexcept>
#include <string>

namespace service {

// An admin command that cannot be carried out (an unknown code to revoke, a
// notice text with '|'), with the reason; the command exits with status 1.
class AdminRefusal : public std::runtime_error {
public:
    explicit AdminRefusal(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace service
