#pragma once

#include <cstdint>
#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontLibrary;
class TextLabel;

// Pictures of text labels, kept until the label's text, size or wrap width
// changes (colour is applied when drawing). Pictures of labels not drawn in
// a frame are let go at the end of it.
class LabelTextures {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    LabelTextures(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
    LabelTextures(const LabelTextures&) = delete;
    LabelTextures& operator=(const LabelTextures&) = delete;
    ~LabelTextures();

    // Empty picture for empty text or when there is no font.
    Picture get(const TextLabel& label, float pixelsPerUnit);
    void endFrame();
    void clear();
    std::size_t size() const { return entries_.size(); }
    std::uint64_t renders() const { return renders_; }

private:
    struct Entry {
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        int alignment = 0;
        Picture picture;
        bool used = false;
    };

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::map<const TextLabel*, Entry> entries_;
    std::uint64_t renders_ = 0;
};

}  // namespace engine
