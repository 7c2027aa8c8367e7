#pragma once

#include <stdexcept>

namespace Com::Quenby::Ostral::Utility {

// A failure of the cipher: bad key or vector size, a length that is not a
// whole number of blocks, bad padding.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Com::Quenby::Ostral::Utility
