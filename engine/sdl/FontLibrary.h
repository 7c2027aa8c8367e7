#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Engine;

// The one face labels are drawn with, opened at the pixel sizes asked for.
// The face is the setting "font" (a file path) when it is set, else the
// fontconfig match for "VL PGothic" (fonts-vlgothic: Japanese and English).
// When no face can be opened the log says which was tried, once, and labels
// are not drawn; the rest of the game goes on. The fontconfig lookup (tens
// of milliseconds: it reads every font configuration) starts on a thread of
// its own when the library is made, so it runs while the game starts.
class FontLibrary {
public:
    explicit FontLibrary(Engine& engine);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    static constexpr const char* kFamily = "VL PGothic";
    static constexpr const char* kSetting = "font";

    // Null when no face is available.
    TTF_Font* font(int pixelSize);
    const std::filesystem::path& file();

    // The file fontconfig gives for a family, empty when it has none of that
    // family (fontconfig's nearest other face is not taken).
    static std::filesystem::path findFamily(const std::string& family);

private:
    void locate();

    Engine& engine_;
    bool located_ = false;
    bool reported_ = false;
    std::filesystem::path file_;
    std::future<std::filesystem::path> lookup_;  // the fontconfig match, while the setting is unset
    std::map<int, TTF_Font*> fonts_;
};

}  // namespace engine
