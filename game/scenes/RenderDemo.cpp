/*
 * Registers a demo scene and supplies the unit figure builder it uses. The scene function places
 * backgrounds, bases, two mirrored rows of figures, a particle effect, a row of badges and some
 * labels, all at fixed coordinates. Sprites go through addSprite, which returns the renderer so
 * that the caller can still set a palette or reach the object for scaling. BuildUnitFigure needs
 * an engine whose resources hold the unit's sprites, and leaves placing the finished figure to its
 * caller.
 */
#include "game/scenes/RenderDemo.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/JsonTypes.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

#include <iterator>

namespace Com::Quenby::Ostral {

namespace {

constexpr float kGroundY = -3.0f;

engine::SpriteRenderer& addSprite(engine::Scene& scene, const std::string& name, const std::string& sprite,
                                  engine::Vec3 at, engine::GameObject* parent = nullptr) {
    auto& o = scene.createObject(name, parent);
    o.setLocalPosition(at);
    auto& r = o.addComponent<engine::SpriteRenderer>();
    r.setSprite(sprite);
    return r;
}

engine::TextLabel& addLabel(engine::Scene& scene, const std::string& text, engine::Vec3 at, float size,
                            engine::Color color, engine::TextLabel::Alignment align) {
    auto& o = scene.createObject("Label");
    o.setLocalPosition(at);
    auto& l = o.addComponent<engine::TextLabel>();
    l.setText(text);
    l.setFontSize(size);
    l.setColor(color);
    l.setAlignment(align);
    return l;
}

void build(engine::Scene& scene) {
    auto& cam = scene.createObject("Main Camera");
    cam.setTag(engine::Camera::kMainTag);
    auto& camera = cam.addComponent<engine::Camera>();
    camera.setOrthographicSize(5.0f);
    camera.setBackgroundColor({0.55f, 0.75f, 0.95f, 1});

    // The layers are spaced by z, the far one at 30 and the near one at 10, which leaves the bases
    // (5 and 6) and the figures (1.0 and below) in front.
    addSprite(scene, "stage3", "Backgrounds/01/far", {0, 0, 30});
    addSprite(scene, "stage2", "Backgrounds/01/middle", {0, 0, 20});
    addSprite(scene, "stage1", "Backgrounds/01/near", {0, 0, 10});

    addSprite(scene, "base01001", "Units/01001/base", {7.0f, kGroundY, 5});
    auto& b3 = addSprite(scene, "base03001", "Units/03001/base", {4.2f, kGroundY + 0.3f, 6});
    b3.gameObject().setLocalScale({0.6f, 0.6f, 1});
    // A scale of -1 in x mirrors the sprite; the palette is set separately, so either can be
    // changed alone.
    auto& enemyBase = addSprite(scene, "base01009", "Units/01009/base", {-7.0f, kGroundY, 5});  // the boss keep
    enemyBase.setPalette("shadow");
    enemyBase.gameObject().setLocalScale({-1, 1, 1});
    auto& b2 = addSprite(scene, "base02001ally", "Units/02001/base", {-4.2f, kGroundY + 0.3f, 6});
    b2.gameObject().setLocalScale({0.6f, 0.6f, 1});

    // Every drawn fighter, each as an ally and as a shadow enemy, close enough that all fit.
    const char* codes[] = {"01002", "01003", "01004", "01005", "01006", "01007", "01008", "02002", "03002"};
    // The rows mirror each other about x 0: index 0 stands at 0.6 and -0.6, index 8 at 7.8 and
    // -7.8. Odd indexes stand 0.25 lower, and z falls by 0.1 per figure, from 1.0 to 0.2, so later
    // ones overlap earlier ones. That step is far larger than the 0.004 between a figure's own
    // parts, which keeps neighbours from interleaving.
    for (int i = 0; i < int(std::size(codes)); ++i) {
        auto& ally = BuildUnitFigure(scene, codes[i], false);
        ally.setLocalPosition({0.6f + 0.9f * i, kGroundY - 0.25f * (i % 2), 1.0f - 0.1f * i});
        auto& enemy = BuildUnitFigure(scene, codes[i], true);
        enemy.setLocalPosition({-0.6f - 0.9f * i, kGroundY - 0.25f * (i % 2), 1.0f - 0.1f * i});
    }

    auto& sparks = scene.createObject("Sparks");
    sparks.setLocalPosition({0.0f, kGroundY + 0.5f, 0.5f});
    auto& ps = sparks.addComponent<engine::ParticleSystem>();
    // Taken by reference, so the assignments below change the system itself; they are made before
    // play().
    auto& s = ps.settings();
    s.loop = true;
    s.duration = 0.5f;
    s.burstCount = 14;
    s.rate = 20;
    s.lifetime = 0.9f;
    s.startSpeed = 2.5f;
    s.direction = 90;
    s.spread = 140;
    s.gravity = {0, -4};
    s.startSize = 0.22f;
    s.endSize = 0.05f;
    s.startColor = {1.0f, 0.85f, 0.3f, 1};
    // Alpha 0 lets the sparks fade out as they shrink, instead of vanishing at full strength.
    s.endColor = {1.0f, 0.3f, 0.1f, 0};
    ps.play();

    // The icon atlas along the bottom: each unit's badge, its silhouette, the empty slot.
    engine::SpriteAtlas icons("Icons");
    // Nine codes with two variants each, plus the one added last, make 19 names; "01002" gives
    // "pd0100200" and "pd0100201".
    std::vector<std::string> badges;
    for (const char* code : codes)
        for (const char* v : {"00", "01"}) badges.push_back(std::string("pd") + code + v);
    badges.push_back("pd9900100");
    for (std::size_t i = 0; i < badges.size(); ++i) {
        // With 19 badges at a step of 0.9 the row runs from -8.1 to 8.1 and is centred. Another
        // code adds two badges and carries the row to 9.9, beyond the 16:9 view's half width of
        // about 8.9.
        auto& r = addSprite(scene, badges[i], icons.spriteName(badges[i]), {-8.1f + 0.9f * float(i), -4.4f, -0.5f});
        r.gameObject().setLocalScale({0.7f, 0.7f, 1});
    }

    using A = engine::TextLabel::Alignment;
    addLabel(scene, "ステージ7", {0, 4.2f, -1}, 0.6f, {1, 1, 1, 1}, A::Center);
    addLabel(scene, "You Win！", {-8.4f, 4.2f, -1}, 0.45f, {0.95f, 0.76f, 0.31f, 1}, A::Left);
    addLabel(scene, "RUSH", {8.4f, 4.2f, -1}, 0.45f, {0.84f, 0.27f, 0.24f, 1}, A::Right);
    addLabel(scene, "新ユニット登場！ Squire / Ember Imp / Thorn Sprite", {0, 3.4f, -1}, 0.32f,
             {0.16f, 0.12f, 0.18f, 1}, A::Center);
}

}  // namespace

// Parts hang under one root, so mirroring the root turns the whole figure and the joints need no
// change for an enemy. A caller may set the root's position freely, but setting its scale replaces
// the mirroring, so an enemy's x scale has to stay negative.
engine::GameObject& BuildUnitFigure(engine::Scene& scene, const std::string& code, bool enemy) {
    auto& root = scene.createObject("unat" + code + "00");
    if (enemy) root.setLocalScale({-1, 1, 1});
    auto& res = scene.engine().resources();
    // Looks for the sprite's JSON under a path such as "Sprites/Units/01002/body". When the file
    // or its "joint" entry is absent, the default Vec2 is returned, so a part without a joint is
    // still built.
    auto joint = [&](const std::string& sprite) {
        engine::Vec2 j;
        std::string path = "Sprites/" + sprite;
        if (res.hasJson(path) && res.json(path).contains("joint")) j = res.json(path).at("joint").get<engine::Vec2>();
        return j;
    };
    // Nearer parts get a slightly smaller z, so each figure stays whole in a crowd.
    const std::string base = "Units/" + code + "/";
    // The joint is used as an offset from `parent`, whether that is the root or another part. The
    // palette is set here for each part because each has a renderer of its own.
    auto part = [&](const char* name, engine::GameObject& parent, float z) -> engine::GameObject& {
        engine::Vec2 j = joint(base + name);
        auto& r = addSprite(scene, name, base + name, {j.x, j.y, z}, &parent);
        if (enemy) r.setPalette("shadow");
        return r.gameObject();
    };
    // The depths add up along the parents: body 0, head -0.002, arm -0.004, and the weapon -0.004
    // + 0.001 = -0.003, which puts it between head and arm.
    part("body", root, 0.0f);
    part("head", root, -0.002f);
    auto& arm = part("arm", root, -0.004f);
    auto& weapon = part("weapon", arm, 0.001f);  // behind the hand that holds it
    // Replaces the position part() has just taken from the weapon's joint: the weapon sits at the
    // arm's own origin. The z is repeated because the whole position is overwritten.
    weapon.setLocalPosition({0, 0, 0.001f});
    return root;
}

void RegisterRenderDemo(engine::Engine& engine) { engine.scenes().registerScene("RenderDemo", build); }

}  // namespace Com::Quenby::Ostral
