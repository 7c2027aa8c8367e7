// libFuzzer target for the record file reader: any bytes must give records
// or a RecordFileError, never a crash, a hang or a leak.
//
// The first byte picks the mode: odd reads the input as a record file;
// even encrypts the rest as one record's text first, so the fuzzer reaches
// the JSON and field parsing behind the cipher.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/Random.h"
#include "game/core/QuenbyComms.h"
#include "game/core/RecordFile.h"
#include "game/core/StageEntity.h"
#include "game/core/StageSenarioEntity.h"

using Com::Quenby::Ostral::Common::QuenbyComms;
using Com::Quenby::Ostral::Utility::RecordFile;
using Com::Quenby::Ostral::Utility::RecordFileError;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::string key = QuenbyComms::DefaultDataKey;
    std::vector<std::uint8_t> file;
    if (data[0] % 2 == 1) {
        file.assign(rest.begin(), rest.end());
    } else {
        engine::Random random(1);
        try {
            file = RecordFile::WriteTexts({std::string(rest.begin(), rest.end())}, key, random, "fuzz");
        } catch (const RecordFileError&) {
            return 0;  // too long for one record
        }
    }
    try {
        RecordFile::Read<Com::Quenby::Ostral::Entity::StageEntity>(file, key, "fuzz");
    } catch (const RecordFileError&) {
    }
    try {
        RecordFile::Read<Com::Quenby::Ostral::Entity::StageSenarioEntity>(file, key, "fuzz");
    } catch (const RecordFileError&) {
    }
    return 0;
}
