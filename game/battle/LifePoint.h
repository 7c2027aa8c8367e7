#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace Com::Quenby::Ostral {

// A life bar of three stacked bars: "LifePoint1" jumps to the new length,
// "LifePoint2" trails behind over half a second, "LifePoint3" stays full.
class LifePoint : public engine::Component {
public:
    enum class direction { RIGHT = 0, LEFT = 1 };

    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float scaleZ = 1.0f;
    direction gaugeDirection = direction::RIGHT;
    float nowRatio = 0.0f;  // percent, as last applied
    engine::Vec3 scale;
    engine::Vec3 position1;
    engine::Vec3 position2;
    engine::GameObject* lifePoint1 = nullptr;
    engine::GameObject* lifePoint2 = nullptr;
    engine::GameObject* lifePoint3 = nullptr;

    void awake() override;
    void start() override;

    void Initialize();
    // Animates to ratio percent.
    void Resize(float ratio);
    // Jumps to ratio percent.
    void ImmediateResize(float ratio);

private:
    void Target(float ratio);
    // Puts both moving bars at the target geometry at once.
    void Apply();
};

}  // namespace Com::Quenby::Ostral
