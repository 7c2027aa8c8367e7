#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Random;
}

namespace Com::Quenby::Ostral::Utility {

// AES-256-CBC with PKCS #7 padding (OpenSSL EVP), the cipher of the record
// files. The key is the data key (QuenbyComms::GetKey()) unless one is given.
class QuenbySecurity {
public:
    static constexpr int PasswordCount = 16;
    static constexpr const char* PasswordChars = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr int PasswordCharsLength = 62;
    static constexpr int KeySize = 256;
    static constexpr int BlockSize = 128;

    // Decrypts all of `src` and removes the padding. `dst` becomes as long as
    // `src`, the plaintext at its start and zeros after it; returns the
    // plaintext length. Throws CryptoError.
    static std::size_t DecryptAes(std::span<const std::uint8_t> src, std::string_view iv,
                                  std::vector<std::uint8_t>& dst);
    static std::size_t DecryptAes(std::span<const std::uint8_t> src, std::string_view iv,
                                  std::vector<std::uint8_t>& dst, std::string_view key);
    // Encrypts all of `src` under a fresh vector (CreatePassword), returned
    // in `iv`; `dst` receives the ciphertext, padding included.
    static void EncryptAes(std::span<const std::uint8_t> src, std::string& iv, std::vector<std::uint8_t>& dst);
    static void EncryptAes(std::span<const std::uint8_t> src, std::string& iv, std::vector<std::uint8_t>& dst,
                           std::string_view key, engine::Random& random);
    // Encrypts under the given vector.
    static std::vector<std::uint8_t> EncryptAes(std::span<const std::uint8_t> src, std::string_view iv,
                                                std::string_view key);

    // `count` characters of PasswordChars, drawn by the bound engine's
    // random source (or the given one).
    static std::string CreatePassword(int count);
    static std::string CreatePassword(int count, engine::Random& random);
    static int GetPasswordCount() { return PasswordCount; }
};

}  // namespace Com::Quenby::Ostral::Utility
