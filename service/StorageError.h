#pragma once

#include <stdexcept>
#include <string>

namespace service {

// A database that cannot be opened or a statement that fails. The service
// answers such a request with an empty body (a communication failure for the
// game) and logs the message.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace service
