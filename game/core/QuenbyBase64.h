#pragma once

#include <string>
#include <string_view>

namespace Com::Quenby::Ostral::Utility {

// Base64 of a text's bytes in a named encoding ("UTF-8", "Shift_JIS",
// "UTF-16LE", ... anything iconv knows). Texts on our side are UTF-8.
class QuenbyBase64 {
public:
    // Throws std::invalid_argument for an encoding the system does not know.
    explicit QuenbyBase64(std::string encoding);

    std::string Encode(std::string_view str) const;
    // Throws std::invalid_argument for text that is not Base64 or whose
    // bytes are not valid in the encoding.
    std::string Decode(std::string_view str) const;

private:
    std::string encoding_;
};

}  // namespace Com::Quenby::Ostral::Utility
