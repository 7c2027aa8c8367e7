#pragma once

#include <string>
#include <utility>
#include <vector>

namespace servicetest {

using Fields = std::vector<std::pair<std::string, std::string>>;

// URL-encodes fields in order, every byte but the unreserved ones escaped,
// so any bytes (NUL, quotes, invalid UTF-8) reach the service exactly.
inline std::string EncodeForm(const Fields& fields) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        for (const std::string* part : {&name, &value}) {
            for (unsigned char c : *part) {
                if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                    out += static_cast<char>(c);
                } else {
                    out += '%';
                    out += hex[c >> 4];
                    out += hex[c & 15];
                }
            }
            if (part == &name) out += '=';
        }
    }
    return out;
}

}  // namespace servicetest
