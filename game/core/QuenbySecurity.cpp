/*
 * Encrypts and decrypts byte buffers with AES-256-CBC through OpenSSL. The short overloads fetch
 * the data key, and where needed the bound engine's random source, and pass them to the full ones.
 * Both directions get their cipher context from start, which checks key and vector sizes, and
 * OpenSSL errors leave through fail as CryptoError. Results are built in local buffers, so a
 * failed call leaves the caller's dst and iv as they were.
 */
#include "game/core/QuenbySecurity.h"

#include <memory>

#include <openssl/err.h>
#include <openssl/evp.h>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "game/core/Config.h"
#include "game/core/CryptoError.h"
#include "game/core/QuenbyComms.h"

namespace Com::Quenby::Ostral::Utility {

namespace {

// The class constants are in bits: 256 / 8 gives a 32-byte key and 128 / 8 a 16-byte block, which
// is also the vector's size.
constexpr std::size_t kKeyBytes = QuenbySecurity::KeySize / 8;
constexpr std::size_t kBlockBytes = QuenbySecurity::BlockSize / 8;

// Lets Ctx free the context when a call throws halfway as well as on return.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// Reports the oldest error in OpenSSL's queue and clears the others, so that a later failure does
// not pick up a stale reason.
[[noreturn]] void fail(const char* what) {
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    std::string message = what;
    if (code != 0) {
        char buf[256];
        ERR_error_string_n(code, buf, sizeof buf);
        message += " (";
        message += buf;
        message += ")";
    }
    throw CryptoError(message);
}

// Checks sizes before OpenSSL reads them: it takes the key and vector as
// bare pointers and would read past a short one.
Ctx start(std::string_view key, std::string_view iv, bool encrypt) {
    if (key.size() != kKeyBytes)
        throw CryptoError("data key must be " + std::to_string(kKeyBytes) + " bytes, not " +
                          std::to_string(key.size()));
    if (iv.size() != kBlockBytes)
        throw CryptoError("initialisation vector must be " + std::to_string(kBlockBytes) + " bytes, not " +
                          std::to_string(iv.size()));
    Ctx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) fail("cannot create a cipher context");
    auto* k = reinterpret_cast<const unsigned char*>(key.data());
    auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1)
        fail("cannot start AES-256-CBC");
    return ctx;
}

}  // namespace

std::size_t QuenbySecurity::DecryptAes(std::span<const std::uint8_t> src, std::string_view iv,
                                       std::vector<std::uint8_t>& dst) {
    return DecryptAes(src, iv, dst, Common::QuenbyComms::GetKey());
}

std::size_t QuenbySecurity::DecryptAes(std::span<const std::uint8_t> src, std::string_view iv,
                                       std::vector<std::uint8_t>& dst, std::string_view key) {
    if (src.empty() || src.size() % kBlockBytes != 0)
        throw CryptoError("ciphertext of " + std::to_string(src.size()) + " bytes is not a whole number of blocks");
    Ctx ctx = start(key, iv, false);
    // EVP_DecryptUpdate may need up to one block more than its input, hence the extra 16 bytes.
    std::vector<std::uint8_t> out(src.size() + kBlockBytes, 0);
    int n = 0, tail = 0;
    if (EVP_DecryptUpdate(ctx.get(), out.data(), &n, src.data(), static_cast<int>(src.size())) != 1)
        fail("decryption failed");
    // Update holds back the last block until Final has checked its padding. For 32 bytes of
    // ciphertext over a 20-byte text, n is 16 and tail is 4.
    if (EVP_DecryptFinal_ex(ctx.get(), out.data() + n, &tail) != 1) fail("bad padding: wrong key or damaged data");
    std::size_t length = static_cast<std::size_t>(n + tail);
    out.resize(src.size());
    // In that example out shrinks from 48 to 32 bytes and the last 12 are zeroed. Callers must use
    // the returned length, not dst.size(), to find the end of the plaintext.
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(length), out.end(), 0);
    dst = std::move(out);
    return length;
}

std::vector<std::uint8_t> QuenbySecurity::EncryptAes(std::span<const std::uint8_t> src, std::string_view iv,
                                                     std::string_view key) {
    Ctx ctx = start(key, iv, true);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes become 32, 16 become 32,
    // and an empty input becomes 16.
    std::vector<std::uint8_t> out(src.size() + kBlockBytes, 0);
    int n = 0, tail = 0;
    if (EVP_EncryptUpdate(ctx.get(), out.data(), &n, src.data(), static_cast<int>(src.size())) != 1)
        fail("encryption failed");
    if (EVP_EncryptFinal_ex(ctx.get(), out.data() + n, &tail) != 1) fail("encryption failed");
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

void QuenbySecurity::EncryptAes(std::span<const std::uint8_t> src, std::string& iv, std::vector<std::uint8_t>& dst) {
    EncryptAes(src, iv, dst, Common::QuenbyComms::GetKey(), Config::BoundEngine().random());
}

void QuenbySecurity::EncryptAes(std::span<const std::uint8_t> src, std::string& iv, std::vector<std::uint8_t>& dst,
                                std::string_view key, engine::Random& random) {
    // PasswordCount must equal the block size in bytes, or start refuses the vector.
    std::string fresh = CreatePassword(PasswordCount, random);
    dst = EncryptAes(src, fresh, key);
    iv = std::move(fresh);
}

std::string QuenbySecurity::CreatePassword(int count) { return CreatePassword(count, Config::BoundEngine().random()); }

// A count of zero or less gives an empty string and draws nothing from the random source.
std::string QuenbySecurity::CreatePassword(int count, engine::Random& random) {
    std::string out;
    for (int i = 0; i < count; ++i) out += PasswordChars[random.range(0, PasswordCharsLength)];
    return out;
}

}  // namespace Com::Quenby::Ostral::Utility
