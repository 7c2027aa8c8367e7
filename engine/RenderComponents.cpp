/*
 * Tells the registry how to fill three component types from JSON fields. Values start from what
 * the component holds, pass through FieldReader as locals and go to the setters, so a field that
 * read() leaves alone keeps its value. Sprites split this into a reading step and an applying
 * step; labels and audio sources do both in one callback.
 */
#include "engine/RenderComponents.h"

#include "engine/AudioSource.h"
#include "engine/JsonTypes.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/TextLabel.h"

namespace engine {

namespace {
// Not used for sprites: their reading step has no component to change, so SpriteFields carries the
// flag.
void readEnabled(Component& c, const FieldReader& f) {
    bool on = c.enabled();
    f.read("enabled", on);
    c.setEnabled(on);
}
}  // namespace

void registerRenderComponents(ComponentRegistry& registry) {
    // Plain values: read once per template, set on each copy, starting from
    // what a new renderer holds.
    struct SpriteFields {
        std::string sprite, palette;
        Color color;
        bool flip = false;
        int order = 0;
        bool enabled = true;
    };
    registry.addPrepared<SpriteRenderer>(
        "SpriteRenderer",
        [](const FieldReader& f) {
            const SpriteRenderer fresh;
            // Filled by position, so this list must follow the member order of SpriteFields;
            // swapping sprite and palette would still compile.
            SpriteFields v{fresh.sprite(), fresh.palette(),      fresh.color(),
                           fresh.flipX(),  fresh.sortingOrder(), fresh.enabled()};
            f.read("sprite", v.sprite);
            f.read("palette", v.palette);
            f.read("color", v.color);
            f.read("flipX", v.flip);
            f.read("sortingOrder", v.order);
            f.read("enabled", v.enabled);
            return v;
        },
        [](SpriteRenderer& r, const SpriteFields& v) {
            // Strings are not moved out of v, since the same values serve the next copy.
            r.setSprite(v.sprite);
            r.setPalette(v.palette);
            r.setColor(v.color);
            r.setFlipX(v.flip);
            r.setSortingOrder(v.order);
            r.setEnabled(v.enabled);
        });
    registry.add<TextLabel>("TextLabel", [](TextLabel& t, const FieldReader& f) {
        // alignment starts empty, unlike the other locals, to mean that no word was given.
        std::string text = t.text(), alignment;
        float size = t.fontSize(), maxWidth = t.maxWidth();
        Color color = t.color();
        int order = t.sortingOrder();
        f.read("text", text);
        f.read("fontSize", size);
        f.read("color", color);
        f.read("alignment", alignment);
        f.read("maxWidth", maxWidth);
        f.read("sortingOrder", order);
        // Holds the current alignment, which stays when the word is empty; an unknown word is
        // reported through fail().
        TextLabel::Alignment a = t.alignment();
        if (!alignment.empty() && !TextLabel::parseAlignment(alignment, a))
            f.fail("alignment", "expected \"left\", \"center\" or \"right\", got \"" + alignment + "\"");
        t.setText(std::move(text));
        t.setFontSize(size);
        t.setColor(color);
        t.setAlignment(a);
        t.setMaxWidth(maxWidth);
        t.setSortingOrder(order);
        readEnabled(t, f);
    });
    registry.add<AudioSource>("AudioSource", [](AudioSource& s, const FieldReader& f) {
        // Edits a local clip and moves it back once the four fields are read.
        AudioClip clip = s.clip();
        float volume = s.volume();
        bool loop = s.loop(), onAwake = s.playOnAwake();
        f.read("clip", clip);
        f.read("volume", volume);
        f.read("loop", loop);
        f.read("playOnAwake", onAwake);
        s.setClip(std::move(clip));
        s.setVolume(volume);
        s.setLoop(loop);
        s.setPlayOnAwake(onAwake);
        readEnabled(s, f);
    });
}

}  // namespace engine
