/*
 * Exercises AES encryption with a password-like text as the initialisation vector, and the
 * generator of such texts. Encryption draws a vector from the given random source and hands it
 * back with the ciphertext; decryption needs that same vector and key. Fixed seeds are used
 * throughout, and the sizes checked here are the ones that record files build on.
 */
#include "game/core/QuenbySecurity.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "game/core/CryptoError.h"
#include "game/core/QuenbyComms.h"

using Com::Quenby::Ostral::Common::QuenbyComms;
using Com::Quenby::Ostral::Utility::CryptoError;
using Com::Quenby::Ostral::Utility::QuenbySecurity;

namespace {

// 32 characters make the 256-bit key; a key of another length, such as "short key" below, is
// rejected.
const std::string kKey = "0123456789abcdef0123456789ABCDEF";

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

TEST(QuenbySecurityTest, PlaintextComesBackWithZerosAfterIt) {
    engine::Random random(5);
    std::string iv;
    std::vector<std::uint8_t> cipher;
    QuenbySecurity::EncryptAes(bytesOf("{\"stageNo\":1}"), iv, cipher, kKey, random);
    EXPECT_EQ(iv.size(), 16u);
    EXPECT_EQ(cipher.size(), 16u);
    std::vector<std::uint8_t> plain;
    // The return value is the text length, 13, while the buffer keeps the full block of 16 with
    // the three padding bytes set to zero. A caller must cut the buffer at the returned length.
    EXPECT_EQ(QuenbySecurity::DecryptAes(cipher, iv, plain, kKey), 13u);
    ASSERT_EQ(plain.size(), 16u);
    EXPECT_EQ(std::string(plain.begin(), plain.begin() + 13), "{\"stageNo\":1}");
    for (std::size_t i = 13; i < 16; ++i) EXPECT_EQ(plain[i], 0) << i;
}

TEST(QuenbySecurityTest, PaddingAlwaysAddsAtLeastOneByte) {
    engine::Random random(5);
    // The ciphertext size is (n / 16 + 1) * 16, so 15 gives 16 but 16 already gives 32. The step
    // from 239 to 240 is where the result reaches 256 and no longer fits in one byte.
    const std::pair<std::size_t, std::size_t> cases[] = {{0, 16}, {15, 16}, {16, 32}, {17, 32}, {239, 240}, {240, 256}};
    for (auto [textSize, cipherSize] : cases) {
        std::string iv;
        std::vector<std::uint8_t> cipher;
        QuenbySecurity::EncryptAes(bytesOf(std::string(textSize, 'x')), iv, cipher, kKey, random);
        EXPECT_EQ(cipher.size(), cipherSize) << textSize;
    }
}

TEST(QuenbySecurityTest, CipherErrorsPropagate) {
    std::vector<std::uint8_t> out;
    const std::vector<std::uint8_t> block(16, 0x41), odd(20, 0x41);
    // Each of these calls breaks one rule only: ciphertext of 20 bytes, no ciphertext, a vector
    // that is not 16 characters, and a key of the wrong length.
    EXPECT_THROW(QuenbySecurity::DecryptAes(odd, "aaaaaaaaaaaaaaaa", out, kKey), CryptoError);
    EXPECT_THROW(QuenbySecurity::DecryptAes({}, "aaaaaaaaaaaaaaaa", out, kKey), CryptoError);
    EXPECT_THROW(QuenbySecurity::DecryptAes(block, "short", out, kKey), CryptoError);
    EXPECT_THROW(QuenbySecurity::DecryptAes(block, "aaaaaaaaaaaaaaaa", out, "short key"), CryptoError);
    // A wrong key nearly always fails the padding check.
    engine::Random random(1);
    std::string iv;
    std::vector<std::uint8_t> cipher;
    QuenbySecurity::EncryptAes(bytesOf("hello"), iv, cipher, kKey, random);
    EXPECT_THROW(QuenbySecurity::DecryptAes(cipher, iv, out, QuenbyComms::DefaultDataKey), CryptoError);
}

TEST(QuenbySecurityTest, VectorsAreDrawnFromTheAlphabet) {
    std::string alphabet = QuenbySecurity::PasswordChars;
    EXPECT_EQ(alphabet.size(), static_cast<std::size_t>(QuenbySecurity::PasswordCharsLength));
    EXPECT_EQ(alphabet.substr(0, 11), "0123456789a");
    // Ten digits and 26 small letters fill positions 0 to 35, so z is the last of them and the
    // capitals begin at 36.
    EXPECT_EQ(alphabet.substr(35, 2), "zA");
    engine::Random random(99);
    std::set<char> seen;
    for (int i = 0; i < 200; ++i) {
        std::string p = QuenbySecurity::CreatePassword(QuenbySecurity::GetPasswordCount(), random);
        ASSERT_EQ(p.size(), 16u);
        EXPECT_EQ(p.find_first_not_of(alphabet), std::string::npos) << p;
        seen.insert(p.begin(), p.end());
    }
    // 200 texts of 16 characters are 3200 draws, enough to expect nearly every character. The
    // bound leaves room for a few that are missed.
    EXPECT_GT(seen.size(), 55u);  // reaches (nearly) the whole alphabet
    EXPECT_EQ(std::string(QuenbyComms::DefaultDataKey).size(), 32u);
}

}  // namespace
