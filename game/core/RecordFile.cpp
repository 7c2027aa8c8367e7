/*
 * Reads and writes files of encrypted JSON records. Reading goes from bytes through readAll, which
 * splits and decrypts, to ReadObjects, which parses; writing goes from WriteObjects through
 * WriteTexts, which encrypts and joins. Failures in a record's layout, cipher or JSON shape become
 * RecordFileError with the record's index and offset. LoadBytes and Key serve the Load template,
 * which combines them with the reading path.
 */
#include "game/core/RecordFile.h"

#include "engine/Resources.h"
#include "game/core/ByteArrayStream.h"
#include "game/core/CryptoError.h"
#include "game/core/EndOfStreamError.h"
#include "game/core/QuenbyComms.h"
#include "game/core/QuenbySecurity.h"

namespace Com::Quenby::Ostral::Utility {

namespace {

struct Text {
    std::size_t offset;
    std::string text;
};

// Walks the stream until PeekChar reports its end, which is normal only between records. A record
// with a 20-byte text takes 16 + 1 + 32 = 49 bytes, so the next one starts at 49. An empty file
// gives an empty list.
std::vector<Text> readAll(std::span<const std::uint8_t> bytes, std::string_view key, const std::string& file) {
    std::vector<Text> out;
    ByteArrayStream stream(bytes);
    while (stream.PeekChar() >= 0) {
        std::size_t index = out.size();
        std::size_t start = stream.Position();
        // Index and start are fixed before anything is read, so an error names the record's first
        // byte; the exact spot of a missing or short part goes into the text.
        auto error = [&](const std::string& what) { return RecordFileError(file, index, start, what); };
        try {
            auto iv = stream.ReadBytes(static_cast<int>(RecordFile::IvSize));
            // ReadBytes can return fewer bytes than asked for, so its result is measured here and
            // again for the ciphertext.
            if (iv.size() < RecordFile::IvSize)
                throw error("initialisation vector cut short: " + std::to_string(iv.size()) + " of 16 bytes");
            std::size_t lengthAt = stream.Position();
            if (stream.PeekChar() < 0)
                throw error("end of stream (error): no length byte at byte " + std::to_string(lengthAt));
            std::uint8_t length = stream.ReadByte();
            if (length == 0)
                throw error("end of stream (error): ciphertext length 0 at byte " + std::to_string(lengthAt));
            std::size_t cipherAt = stream.Position();
            // The length byte is not checked for being a multiple of 16 here: a length of 20 is
            // refused by DecryptAes, and the handler below adds the file and record.
            auto cipher = stream.ReadBytes(length);
            if (cipher.size() < length)
                throw error("ciphertext cut short at byte " + std::to_string(cipherAt) + ": " +
                            std::to_string(cipher.size()) + " of " + std::to_string(length) + " bytes");
            std::vector<std::uint8_t> plain;
            std::size_t n = QuenbySecurity::DecryptAes(
                cipher, std::string_view(reinterpret_cast<const char*>(iv.data()), iv.size()), plain, key);
            // DecryptAes fills plain with zeros up to the ciphertext length, so just the first n
            // bytes are text. Taking the whole vector would put NULs after the JSON.
            out.push_back({start, std::string(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(n))});
        } catch (const CryptoError& e) {
            throw error(e.what());
        } catch (const EndOfStreamError& e) {
            throw error(std::string("end of stream (") + e.what() + ")");
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> RecordFile::ReadTexts(std::span<const std::uint8_t> bytes, std::string_view key,
                                               const std::string& file) {
    std::vector<std::string> out;
    for (auto& t : readAll(bytes, key, file)) out.push_back(std::move(t.text));
    return out;
}

std::vector<RecordFile::Entry> RecordFile::ReadObjects(std::span<const std::uint8_t> bytes, std::string_view key,
                                                       const std::string& file) {
    // The whole file is decrypted before the first parse, so a padding error in a late record is
    // reported ahead of bad JSON in an earlier one.
    auto texts = readAll(bytes, key, file);
    std::vector<Entry> out;
    out.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // A wrong key passes the padding check now and then; the parse is
        // what rejects such a record.
        auto object = nlohmann::json::parse(texts[i].text, nullptr, false);
        // With exceptions turned off, parse returns a discarded value for bad JSON. An array or a
        // bare number parses but is refused as well, because a record is read by member name.
        if (object.is_discarded() || !object.is_object())
            throw RecordFileError(file, i, texts[i].offset, "not a JSON object: wrong key or damaged data");
        out.push_back({texts[i].offset, std::move(object)});
    }
    return out;
}

// Each record draws a new vector from random, so the same texts give different bytes unless the
// source repeats its sequence. In the errors, out.size() is the offset at which the failing record
// would have started.
std::vector<std::uint8_t> RecordFile::WriteTexts(const std::vector<std::string>& texts, std::string_view key,
                                                 engine::Random& random, const std::string& file) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& text = texts[i];
        std::string iv;
        std::vector<std::uint8_t> cipher;
        try {
            QuenbySecurity::EncryptAes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), iv,
                                       cipher, key, random);
        } catch (const CryptoError& e) {
            throw RecordFileError(file, i, out.size(), e.what());
        }
        // This must come before the cast to one byte below, which would wrap. A text of 239 bytes
        // is padded to 240 and fits; one of 240 gets a full block of padding, and its 256 would be
        // stored as 0.
        if (cipher.size() > MaxCiphertext)
            throw RecordFileError(file, i, out.size(),
                                  "text of " + std::to_string(text.size()) + " bytes gives " +
                                      std::to_string(cipher.size()) +
                                      " bytes of ciphertext; a record holds at most 255 (texts up to 239 bytes)");
        out.insert(out.end(), iv.begin(), iv.end());
        out.push_back(static_cast<std::uint8_t>(cipher.size()));
        out.insert(out.end(), cipher.begin(), cipher.end());
    }
    return out;
}

// Checks and dumps the whole list before encrypting, so a non-object stops the call before random
// is used. Its error gives offset 0, as no bytes have been laid out yet.
std::vector<std::uint8_t> RecordFile::WriteObjects(const std::vector<nlohmann::json>& records, std::string_view key,
                                                   engine::Random& random, const std::string& file) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i].is_object()) throw RecordFileError(file, i, 0, "a record must be a JSON object");
        texts.push_back(records[i].dump());
    }
    return WriteTexts(texts, key, random, file);
}

// A path that locate does not find, or a file whose size cannot be read, skips the limit and goes
// on to resources.bytes, which decides the outcome. A file of exactly 1048576 bytes is still
// accepted.
std::vector<std::uint8_t> RecordFile::LoadBytes(engine::Resources& resources, std::string_view path) {
    // Resources reads regular files only; the size is checked before reading.
    if (auto file = resources.locate(path); !file.empty()) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        if (!ec && size > MaxFileBytes)
            throw engine::ResourceError("record file '" + std::string(path) + "': " + std::to_string(size) +
                                        " bytes, more than a record file may hold (" + std::to_string(MaxFileBytes) +
                                        ")");
    }
    return resources.bytes(path);
}

// Defined here so that the header, whose Load template calls it, need not include QuenbyComms.h.
std::string RecordFile::Key() { return Common::QuenbyComms::GetKey(); }

}  // namespace Com::Quenby::Ostral::Utility
