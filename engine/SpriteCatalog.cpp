/*
 * Turns a sprite name into a Sprite record: finds the picture, reads its size from the SVG root
 * tag or the PNG header, and applies an optional JSON sidecar. find answers from the cache and
 * calls load on a miss. load looks for an SVG, then a PNG, and logs problems with the files
 * instead of passing them on, so a caller without a usable picture gets a record whose format is
 * Missing.
 */
#include "engine/SpriteCatalog.h"

#include <charconv>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/JsonTypes.h"

namespace engine {

namespace {

// Value of attribute `name` inside one tag's text, or empty.
std::string_view attribute(std::string_view tag, std::string_view name) {
    std::size_t pos = 0;
    // A hit counts only as a whole name: whitespace before it, and '=' after it past any spaces.
    // Given stroke-width="2" width="64", the first "width" follows a '-', so the search moves on
    // and returns 64.
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        bool startsWord =
            pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\n' || tag[pos - 1] == '\t' || tag[pos - 1] == '\r');
        std::size_t p = pos + name.size();
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (startsWord && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && tag[p] == ' ') ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                char q = tag[p];
                std::size_t end = tag.find(q, p + 1);
                if (end == std::string_view::npos) return {};
                return tag.substr(p + 1, end - p - 1);
            }
        }
        pos += name.size();
    }
    return {};
}

// A length in user units: a number, optionally "px". Other units are refused.
bool parseLength(std::string_view text, float& out) {
    std::string s(text);
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (end == s.c_str()) return false;
    std::string_view rest(end);
    // "64px" leaves "px" and passes; "100%" leaves "%" and is refused, which sends parseSvgSize on
    // to the viewBox.
    if (!(rest.empty() || rest == "px")) return false;
    out = v;
    return v > 0.0f;
}

}  // namespace

SpriteCatalog& SpriteCatalog::of(Engine& engine) {
    if (auto* c = engine.findService<SpriteCatalog>()) return *c;
    return engine.provide(std::make_unique<SpriteCatalog>(engine));
}

bool SpriteCatalog::parseSvgSize(std::string_view svg, Vec2& size) {
    std::size_t start = svg.find("<svg");
    if (start == std::string_view::npos) return false;
    std::size_t end = svg.find('>', start);
    if (end == std::string_view::npos) return false;
    std::string_view tag = svg.substr(start, end - start);
    float w = 0, h = 0;
    if (parseLength(attribute(tag, "width"), w) && parseLength(attribute(tag, "height"), h)) {
        size = {w, h};
        return true;
    }
    // Commas become spaces because strtof skips only whitespace: "0,0,64,32" then reads as four
    // numbers, the last two being width and height. An absent viewBox gives an empty string, which
    // fails at the first number.
    std::string box(attribute(tag, "viewBox"));
    for (char& c : box)
        if (c == ',') c = ' ';
    float v[4];
    const char* p = box.c_str();
    for (float& x : v) {
        char* next = nullptr;
        x = std::strtof(p, &next);
        if (next == p) return false;
        p = next;
    }
    if (v[2] <= 0 || v[3] <= 0) return false;
    size = {v[2], v[3]};
    return true;
}

bool SpriteCatalog::closesSvg(std::string_view svg) {
    std::size_t end = svg.find_last_not_of(" \t\r\n");
    if (end == std::string_view::npos) return false;
    std::string_view body = svg.substr(0, end + 1);
    if (body.size() >= 6 && body.substr(body.size() - 6) == "</svg>") return true;
    // A root that closes itself: <svg .../> with nothing after.
    std::size_t start = svg.find("<svg");
    // The root tag found lies within body, so body has at least four characters and the size() - 2
    // index is in range. The search for another '<' rejects a cut-off file that ends in "/>" only
    // because a child element closes itself.
    return start != std::string_view::npos && body.back() == '>' && body[body.size() - 2] == '/' &&
           body.find('<', start + 1) == std::string_view::npos;
}

bool SpriteCatalog::parsePngSize(const unsigned char* d, std::size_t n, Vec2& size) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A PNG opens with the 8-byte signature, then the header chunk's 4-byte length and 4-byte
    // type, so the width sits at 16 and the height at 20, ending at byte 24.
    if (n < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (d[i] != kSignature[i]) return false;
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(d[at]) << 24) | (std::uint32_t(d[at + 1]) << 16) | (std::uint32_t(d[at + 2]) << 8) |
               std::uint32_t(d[at + 3]);
    };
    std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0) return false;
    size = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

bool SpriteCatalog::exists(std::string_view name) { return find(name).found(); }

const Sprite& SpriteCatalog::find(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return *it->second;
    // Missing sprites are cached as well, so a later request for one does not search and log
    // again. The record has its own heap allocation, so the returned reference does not depend on
    // where the cache keeps its entries.
    auto owned = std::make_unique<Sprite>(load(name));
    auto& ref = *owned;
    cache_.emplace(std::string(name), std::move(owned));
    return ref;
}

Sprite SpriteCatalog::load(std::string_view name) {
    Sprite s;
    s.name = std::string(name);
    auto at = name.find('@');
    s.baseName = std::string(name.substr(0, at));
    if (at != std::string_view::npos) s.palette = std::string(name.substr(at + 1));

    auto& res = engine_.resources();
    std::string base = std::string(kFolder) + s.baseName;
    Vec2 pictureSize{100.0f, 100.0f};
    try {
        if (auto file = res.locate(base + ".svg"); !file.empty()) {
            auto bytes = res.bytes(base + ".svg");
            std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            if (!parseSvgSize(text, pictureSize)) {
                engine_.log().error("sprite '{}': {} has no readable width/height or viewBox", s.name, file.string());
            } else if (!closesSvg(text)) {
                // The rasteriser draws a cut-off file as far as it got, often
                // nothing: shown as missing, so the loss is seen.
                engine_.log().error("sprite '{}': {} is cut short (its <svg> element is never closed)", s.name,
                                    file.string());
            } else {
                // Set only after both checks, so a rejected SVG stays Missing. A PNG of the same
                // name is not tried then, as that branch needs the .svg to be absent.
                s.file = file;
                s.format = Sprite::Format::Svg;
            }
        } else if (auto png = res.locate(base + ".png"); !png.empty()) {
            auto bytes = res.bytes(base + ".png");
            if (!parsePngSize(bytes.data(), bytes.size(), pictureSize)) {
                engine_.log().error("sprite '{}': {} is not a PNG", s.name, png.string());
            } else {
                s.file = png;
                s.format = Sprite::Format::Png;
            }
        } else {
            engine_.log().error("sprite '{}': no {}.svg or {}.png in the assets", s.name, base, base);
        }
        if (!s.palette.empty() && !res.exists(std::string(kPaletteFolder) + s.palette + ".css"))
            engine_.log().error("sprite '{}': palette file {}{}.css not found", s.name, kPaletteFolder, s.palette);

        // The sidecar is read after the format is set: if one of its fields throws, a found sprite
        // stays found, with its size still 1 by 1.
        std::optional<Vec2> sizeOverride;
        if (res.hasJson(base)) {
            const auto& meta = res.json(base);
            if (meta.contains("pixelsPerUnit")) s.pixelsPerUnit = meta.at("pixelsPerUnit").get<float>();
            if (meta.contains("pivot")) s.pivot = meta.at("pivot").get<Vec2>();
            if (meta.contains("size")) sizeOverride = meta.at("size").get<Vec2>();
        }
        if (s.pixelsPerUnit <= 0.0f) s.pixelsPerUnit = kDefaultPixelsPerUnit;
        // A size from the sidecar is already in world units and is used undivided; otherwise a 200
        // by 50 picture at 100 pixels per unit becomes 2 by 0.5.
        if (s.found()) s.size = sizeOverride ? *sizeOverride : pictureSize / s.pixelsPerUnit;
    } catch (const std::exception& e) {
        // A broken sidecar or unreadable file must not stop the scene.
        engine_.log().error("sprite '{}': {}", s.name, e.what());
    }
    return s;
}

}  // namespace engine
