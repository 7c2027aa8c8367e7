#pragma once

#include <stdexcept>

namespace Com::Quenby::Ostral::Utility {

// Reading past the end of a ByteArrayStream. The message is "error".
class EndOfStreamError : public std::runtime_error {
public:
    EndOfStreamError() : std::runtime_error("error") {}
};

}  // namespace Com::Quenby::Ostral::Utility
