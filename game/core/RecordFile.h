#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/RecordFieldError.h"
#include "game/core/RecordFileError.h"

namespace engine {
class Random;
class Resources;
}  // namespace engine

namespace Com::Quenby::Ostral::Utility {

// Encrypted record files ("Data/stageinfo", "Data/NNNNN").
//
// A file is records back to back, with no header, count or separator:
//
//   offset  size  content
//   0       16    initialisation vector (16 bytes, normally PasswordChars)
//   16      1     L, ciphertext length, unsigned: 16..240, a multiple of 16
//   17      L     AES-256-CBC / PKCS #7 ciphertext of one JSON object (UTF-8)
//
// So one record's text is at most 239 bytes. Reading is all or nothing: a
// record that is cut short, damaged or under another key raises
// RecordFileError naming the file, the record and the byte offset, and no
// records are returned.
class RecordFile {
public:
    static constexpr std::size_t IvSize = 16;
    static constexpr std::size_t MaxCiphertext = 255;
    // The largest record file read (about 3,800 records of the longest kind):
    // a larger one is refused before it is read, never taken into memory.
    static constexpr std::uintmax_t MaxFileBytes = 1 << 20;

    // The decrypted texts, in file order.
    static std::vector<std::string> ReadTexts(std::span<const std::uint8_t> bytes, std::string_view key,
                                              const std::string& file);
    // The records parsed as JSON objects, with the offset each starts at.
    struct Entry {
        std::size_t offset = 0;
        nlohmann::json object;
    };
    static std::vector<Entry> ReadObjects(std::span<const std::uint8_t> bytes, std::string_view key,
                                          const std::string& file);

    // Records of type T from a resource, under the data key.
    template <class T>
    static std::vector<T> Load(engine::Resources& resources, std::string_view path);
    template <class T>
    static std::vector<T> Read(std::span<const std::uint8_t> bytes, std::string_view key, const std::string& file);

    // One record per text, each under a fresh vector. A text whose
    // ciphertext would not fit the length byte raises RecordFileError; the
    // writer never truncates.
    static std::vector<std::uint8_t> WriteTexts(const std::vector<std::string>& texts, std::string_view key,
                                                engine::Random& random, const std::string& file);
    static std::vector<std::uint8_t> WriteObjects(const std::vector<nlohmann::json>& records, std::string_view key,
                                                  engine::Random& random, const std::string& file);

private:
    static std::vector<std::uint8_t> LoadBytes(engine::Resources& resources, std::string_view path);
    static std::string Key();
};

template <class T>
std::vector<T> RecordFile::Read(std::span<const std::uint8_t> bytes, std::string_view key, const std::string& file) {
    std::vector<T> out;
    auto objects = ReadObjects(bytes, key, file);
    out.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        try {
            out.push_back(objects[i].object.get<T>());
        } catch (const RecordFieldError& e) {
            throw RecordFileError(file, i, objects[i].offset, e.what());
        } catch (const nlohmann::json::exception& e) {
            throw RecordFileError(file, i, objects[i].offset, std::string("unexpected field type: ") + e.what());
        }
    }
    return out;
}

template <class T>
std::vector<T> RecordFile::Load(engine::Resources& resources, std::string_view path) {
    auto bytes = LoadBytes(resources, path);
    return Read<T>(bytes, Key(), std::string(path));
}

}  // namespace Com::Quenby::Ostral::Utility
