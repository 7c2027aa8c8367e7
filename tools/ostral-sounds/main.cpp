// Writes the game's synthesised sounds as WAV files: ostral-sounds FOLDER.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/WavFile.h"
#include "game/content/GameSounds.h"

// Encodes each named sound in memory, writes it under a temporary name and renames it into place;
// the first failure ends the run with 1, leaving the files already finished.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ostral-sounds FOLDER\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const auto& name : Com::Quenby::Ostral::SoundNames()) {
        auto clip = Com::Quenby::Ostral::MakeSound(name);
        auto bytes = engine::WavFile::encode(*clip);
        auto file = dir / (name + ".wav");
        // Sits in the same folder as the target, so the rename stays on one filesystem and
        // replaces an older WAV whole.
        auto temp = dir / (name + ".wav.tmp");
        {
            // The inner block closes the stream before the rename.
            std::ofstream out(temp, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            // Catches a failed open too, since writing to an unopened stream sets its error state.
            if (!out) {
                std::fprintf(stderr, "ostral-sounds: cannot write %s\n", temp.c_str());
                return 1;
            }
        }
        // Resets ec on success, so an earlier error from creating the folder cannot be mistaken
        // for a failed rename.
        std::filesystem::rename(temp, file, ec);
        if (ec) {
            std::fprintf(stderr, "ostral-sounds: cannot write %s: %s\n", file.c_str(), ec.message().c_str());
            return 1;
        }
    }
    return 0;
}
