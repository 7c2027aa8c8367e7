#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/Ease.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/SceneSystem.h"
#include "engine/Space.h"
#include "engine/TweenHandle.h"

namespace engine {

class Scene;
class GameObject;

// The tweens of one scene, advanced in Phase::Tweens. Records are pooled:
// once the pool has grown to the busiest moment, a frame allocates nothing
// (callbacks are std::function, made only when a tween is made). See Tween.h
// for the rules; Tween's static calls reach this system through the scene.
class TweenSystem : public SceneSystem {
public:
    static constexpr Phase kPhase = Phase::Tweens;

    explicit TweenSystem(Scene& scene);
    ~TweenSystem() override;

    TweenHandle moveTo(GameObject& object, Vec3 target, float seconds);
    TweenHandle moveBy(GameObject& object, Vec3 offset, float seconds);
    TweenHandle scaleTo(GameObject& object, Vec3 scale, float seconds);
    TweenHandle scaleXYTo(GameObject& object, Vec2 scale, float seconds);
    TweenHandle shakePosition(GameObject& object, Vec3 amplitude, float seconds);
    TweenHandle valueTo(GameObject& owner, Color from, Color to, float seconds, std::function<void(Color)> onUpdate);

    void stopAll(const GameObject& object);
    bool isTweening(const GameObject& object) const;
    // Tweens made and not yet finished or stopped.
    std::size_t runningCount() const { return running_; }

    void step() override;
    void onObjectDestroyed(GameObject& object) override;
    void onObjectDeactivated(GameObject& object) override;

private:
    friend class TweenHandle;

    enum class Kind : std::uint8_t { Move, Scale, Shake, Value };

    struct Record {
        std::uint32_t generation = 0;
        bool alive = false;
        bool started = false;
        bool relative = false;  // moveBy
        bool xyOnly = false;    // scaleXYTo
        Kind kind = Kind::Move;
        Space space = Space::World;
        Ease ease = kDefaultEase;
        ObjectHandle target;
        float delay = 0.0f;
        float duration = 0.0f;
        double elapsed = 0.0;
        Vec3 from;     // start value; for a shake, the offset in place
        Vec3 pending;  // a shake's offset for this step, put in place after the other tweens
        Vec3 to;       // end value, offset of moveBy, or shake amplitude
        Color colorFrom;
        Color colorTo;
        std::function<void(Color)> onColor;
        std::function<void()> onComplete;
    };

    TweenHandle make(GameObject& object, Kind kind, float seconds);
    Record* find(std::uint32_t index, std::uint32_t generation);
    const Record* find(std::uint32_t index, std::uint32_t generation) const;
    void kill(Record& r);
    void begin(Record& r, GameObject& o);
    void apply(Record& r, GameObject& o, float t);
    // The shakes made before this step began (the first `n` of shakeRecords_).
    void takeBackShakes(std::size_t n);
    void putShakesInPlace(std::size_t n);
    void compact();

    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    static constexpr std::size_t kKinds = 4;
    std::uint32_t& slotOf(ObjectHandle target, Kind kind);

    Scene* scene_;
    std::deque<Record> records_;  // stable addresses: callbacks may add tweens
    // Per object slot, the record of each kind running on it (at most one,
    // since a new one replaces the old): replacing and stopping without a scan.
    std::vector<std::array<std::uint32_t, kKinds>> byObject_;
    std::vector<std::uint32_t> active_;  // live records in creation order
    std::vector<std::uint32_t> free_;
    std::size_t running_ = 0;
    std::size_t endedSinceCompact_ = 0;  // tweens ended (killed) since the last compaction
    std::size_t shakes_ = 0;             // running shakes: the offset passes are skipped without
    // The shake records in the order made, so the offset passes look at the
    // few shakes rather than at every tween. An entry whose record has ended
    // (not alive, or the slot now holds a later tween) is skipped, and
    // dropped at the next compaction.
    struct ShakeRef {
        std::uint32_t index;
        std::uint32_t generation;
    };
    std::vector<ShakeRef> shakeRecords_;
};

}  // namespace engine
