/*
 * Registers component types by name, each with a function that fills a component from a template's
 * fields. Most readers pass the component's current value through readOr() and set the result, so
 * its defaults need no second copy here. Particle settings take two stages instead: a struct is
 * built first and then assigned to a component. Settings with a fixed choice are read as text and
 * matched against the accepted words.
 */
#include "engine/PhysicsComponents.h"

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/CircleCollider2D.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody2D.h"
#include "engine/Templates.h"
#include "engine/TextField.h"
#include "engine/UiRect.h"

namespace engine {

namespace {

// The value comes in as the setting in force and goes back either replaced by read() or as it was.
template <class T>
T readOr(const FieldReader& f, std::string_view key, T value) {
    f.read(key, value);
    return value;
}

void readCollider(Collider2D& c, const FieldReader& f) {
    c.setTrigger(readOr(f, "isTrigger", c.isTrigger()));
    c.setEnabled(readOr(f, "enabled", c.enabled()));
    c.setOffset(readOr(f, "offset", c.offset()));
    const int layer = readOr(f, "layer", c.layer());
    // PhysicsWorld uses the layer as an array index and a shift count, so the range is checked
    // before setLayer().
    if (layer < 0 || layer >= Collider2D::kLayers)
        f.fail("layer", "expected 0 to " + std::to_string(Collider2D::kLayers - 1) + ", got " + std::to_string(layer));
    c.setLayer(layer);
}

}  // namespace

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add<CircleCollider2D>("CircleCollider2D", [](CircleCollider2D& c, const FieldReader& f) {
        readCollider(c, f);
        c.setRadius(readOr(f, "radius", c.radius()));
    });
    registry.add<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, const FieldReader& f) {
        readCollider(c, f);
        c.setSize(readOr(f, "size", c.size()));
    });
    registry.add<Rigidbody2D>("Rigidbody2D", [](Rigidbody2D& b, const FieldReader& f) {
        b.setGravityScale(readOr(f, "gravityScale", b.gravityScale()));
        b.setVelocity(readOr(f, "velocity", b.velocity()));
        b.setKinematic(readOr(f, "isKinematic", b.isKinematic()));
    });
    // Settings are plain values: read once per template, copied into each copy.
    registry.addPrepared<ParticleSystem>(
        "ParticleSystem",
        [](const FieldReader& f) {
            // Starts from the defaults of Settings, as no component is at hand in this stage. The
            // second function replaces the whole struct through settings(), which first leaves a
            // course being followed and works out a pending clock.
            ParticleSystem::Settings s;
            f.read("duration", s.duration);
            f.read("loop", s.loop);
            f.read("playOnAwake", s.playOnAwake);
            f.read("burstCount", s.burstCount);
            f.read("rate", s.rate);
            f.read("lifetime", s.lifetime);
            f.read("startSpeed", s.startSpeed);
            f.read("direction", s.direction);
            f.read("spread", s.spread);
            f.read("gravity", s.gravity);
            f.read("startSize", s.startSize);
            f.read("endSize", s.endSize);
            f.read("startColor", s.startColor);
            f.read("endColor", s.endColor);
            f.read("maxParticles", s.maxParticles);
            f.read("worldSpace", s.worldSpace);
            // The default goes in as text, so text that read() leaves unchanged passes the match
            // below. The match is exact, case included.
            std::string culling = s.cullingMode == ParticleCullingMode::CullMotion ? "cullMotion" : "alwaysSimulate";
            f.read("cullingMode", culling);
            if (culling == "cullMotion")
                s.cullingMode = ParticleCullingMode::CullMotion;
            else if (culling == "alwaysSimulate")
                s.cullingMode = ParticleCullingMode::AlwaysSimulate;
            else
                f.fail("cullingMode", "expected \"alwaysSimulate\" or \"cullMotion\"");
            return s;
        },
        [](ParticleSystem& p, const ParticleSystem::Settings& s) { p.settings() = s; });
    registry.add<Camera>("Camera", [](Camera& c, const FieldReader& f) {
        c.setOrthographicSize(readOr(f, "orthographicSize", c.orthographicSize()));
        c.setBackgroundColor(readOr(f, "backgroundColor", c.backgroundColor()));
    });
    registry.add<UiRect>("UiRect", [](UiRect& r, const FieldReader& f) {
        r.setSize(readOr(f, "size", r.size()));
        r.setOffset(readOr(f, "offset", r.offset()));
        // Starts as the current space in text form, so if read() leaves it alone the same space is
        // set again.
        std::string space = r.space() == UiRect::Space::Screen ? "screen" : "world";
        f.read("space", space);
        if (space == "screen") {
            r.setSpace(UiRect::Space::Screen);
        } else if (space == "world") {
            r.setSpace(UiRect::Space::World);
        } else {
            f.fail("space", "expected \"world\" or \"screen\", got \"" + space + "\"");
        }
    });
    registry.add<TextField>("TextField", [](TextField& t, const FieldReader& f) {
        t.setMaxLength(readOr(f, "maxLength", t.maxLength()));
        t.setText(readOr(f, "text", t.text()));
    });
}

}  // namespace engine
