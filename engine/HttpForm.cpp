/*
 * Builds and searches the text of a form: encoded() joins the fields, passing each name and value
 * through encode().
 */
#include "engine/HttpForm.h"

namespace engine {

// The pointer aims into fields_, so a later add() may leave it dangling.
const std::string* HttpForm::find(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f.value;
    return nullptr;
}

std::string HttpForm::encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so bytes from 0x80 up index kHex correctly: 0xC3 gives "%C3".
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::string HttpForm::encoded() const {
    std::string out;
    for (const auto& f : fields_) {
        // Even an empty field writes '=', so out is empty only before the first.
        if (!out.empty()) out.push_back('&');
        out += encode(f.name);
        out.push_back('=');
        out += encode(f.value);
    }
    return out;
}

}  // namespace engine
