/*
 * Turns UTF-8 text into Base64 of its bytes in a chosen encoding, and back. Encode converts with
 * iconv and then encodes with OpenSSL; Decode undoes the two steps in reverse order. The
 * constructor opens the encoding once as a test, so an unknown name fails there and not at first
 * use.
 */
#include "game/core/QuenbyBase64.h"

#include <cerrno>
#include <stdexcept>
#include <vector>

#include <iconv.h>
#include <openssl/evp.h>

namespace Com::Quenby::Ostral::Utility {

namespace {

std::string convert(std::string_view in, const std::string& from, const std::string& to) {
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::invalid_argument("unknown text encoding '" + from + "' or '" + to + "'");
    std::string out;
    std::vector<char> src(in.begin(), in.end());
    char* inPtr = src.data();
    std::size_t inLeft = src.size();
    char buf[256];
    while (inLeft > 0) {
        char* outPtr = buf;
        std::size_t outLeft = sizeof buf;
        std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buf, static_cast<std::size_t>(outPtr - buf));
        // E2BIG means that the 256-byte buffer is full: iconv has moved inPtr and inLeft past what
        // it converted, and the loop goes on with the rest. Another error, such as an invalid or
        // cut-off sequence, ends the conversion.
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            iconv_close(cd);
            throw std::invalid_argument("text is not valid " + from);
        }
    }
    char* outPtr = buf;
    std::size_t outLeft = sizeof buf;
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);  // closing shift sequence, if any
    out.append(buf, static_cast<std::size_t>(outPtr - buf));
    iconv_close(cd);
    return out;
}

}  // namespace

QuenbyBase64::QuenbyBase64(std::string encoding) : encoding_(std::move(encoding)) {
    iconv_t cd = iconv_open(encoding_.c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::invalid_argument("unknown text encoding '" + encoding_ + "'");
    iconv_close(cd);
}

std::string QuenbyBase64::Encode(std::string_view str) const {
    std::string bytes = convert(str, "UTF-8", encoding_);
    // Each three bytes, the last group rounded up, give four characters, and EVP_EncodeBlock adds
    // a NUL. So 5 bytes need 4 * 2 + 1 = 9; n is then 8 and the resize drops the NUL.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string QuenbyBase64::Decode(std::string_view str) const {
    if (str.size() % 4 != 0) throw std::invalid_argument("not Base64: length is not a multiple of 4");
    std::string bytes(str.size() / 4 * 3 + 1, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                            reinterpret_cast<const unsigned char*>(str.data()), static_cast<int>(str.size()));
    if (n < 0) throw std::invalid_argument("not Base64");
    // The block decoder counts the padding as zero bytes.
    std::size_t pad = 0;
    // Eight characters ending in one '=' give n = 6 and pad = 1, so 5 bytes remain.
    for (auto it = str.rbegin(); it != str.rend() && *it == '=' && pad < 2; ++it) ++pad;
    bytes.resize(static_cast<std::size_t>(n) - pad);
    return convert(bytes, encoding_, "UTF-8");
}

}  // namespace Com::Quenby::Ostral::Utility
