/*
 * Finds one font file and hands out that face opened at each pixel size asked for. The constructor
 * may start the fontconfig search on another thread; the first call that needs the file settles
 * the choice in locate(), which takes the setting, else the thread's result, else searches on the
 * spot. The choice and the opened sizes are then kept, failures included, so a later change of the
 * setting has no effect.
 */
#include "engine/sdl/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "engine/Engine.h"

namespace engine {

FontLibrary::FontLibrary(Engine& engine) : engine_(engine) {
    auto& settings = engine_.settings();
    if (!settings.isDeclared(kSetting) || settings.get(kSetting).empty())
        lookup_ = std::async(std::launch::async, findFamily, std::string(kFamily));
}

FontLibrary::~FontLibrary() {
    for (auto& [size, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

std::filesystem::path FontLibrary::findFamily(const std::string& family) {
    std::filesystem::path out;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return out;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* got = nullptr;
        // FcFontMatch gives the nearest face even when the family is absent, so the name it found
        // must equal the one asked for, letter case included. Both strings belong to `match`: the
        // path is copied before the pattern is destroyed.
        if (FcPatternGetString(match, FC_FAMILY, 0, &got) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            family == reinterpret_cast<const char*>(got))
            out = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return out;
}

void FontLibrary::locate() {
    located_ = true;
    auto& settings = engine_.settings();
    if (settings.isDeclared(kSetting) && !settings.get(kSetting).empty()) {
        file_ = settings.get(kSetting);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file_, ec)) {
            engine_.log().error("font '{}' (setting \"{}\"): no such file; labels are not drawn", file_.string(),
                                kSetting);
            file_.clear();
            reported_ = true;
        }
        return;
    }
    // get() waits for the thread and can be called once only, which located_ ensures. There is no
    // lookup when the setting held a path at construction but is empty by now.
    file_ = lookup_.valid() ? lookup_.get() : findFamily(kFamily);
    if (file_.empty()) {
        engine_.log().error(
            "font \"{}\" not found through fontconfig (install fonts-vlgothic or set \"{}\"); "
            "labels are not drawn",
            kFamily, kSetting);
        reported_ = true;
    }
}

const std::filesystem::path& FontLibrary::file() {
    if (!located_) locate();
    return file_;
}

TTF_Font* FontLibrary::font(int pixelSize) {
    if (!located_) locate();
    if (file_.empty()) return nullptr;
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file_.c_str(), pixelSize);
    if (!f && !reported_) {
        engine_.log().error("font '{}': cannot open: {}; labels are not drawn", file_.string(), TTF_GetError());
        reported_ = true;
    }
    // A null is stored too, so a size that failed to open is not tried again at every call.
    fonts_[pixelSize] = f;
    return f;
}

}  // namespace engine
