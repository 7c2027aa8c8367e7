/*
 * Turns a percentage into bar geometry. Target computes the scale and both positions, then Resize
 * tweens the first two bars there while ImmediateResize sets them through Apply. Both return early
 * when the ratio equals nowRatio, so repeated calls do not restart a running tween. Any of the
 * three child bars may be missing.
 */
#include "game/battle/LifePoint.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace Com::Quenby::Ostral {

void LifePoint::awake() {
    lifePoint1 = gameObject().find("LifePoint1");
    lifePoint2 = gameObject().find("LifePoint2");
    lifePoint3 = gameObject().find("LifePoint3");
}

void LifePoint::start() {
    const engine::Vec3 full{scaleX, scaleY, scaleZ};
    for (auto* bar : {lifePoint1, lifePoint2, lifePoint3})
        if (bar) bar->setLocalScale(full);
}

void LifePoint::Target(float ratio) {
    float w = scaleX / 100.0f * ratio;
    scale = {w, scaleY, scaleZ};
    // Half the lost width, divided by 100, shifts the centre so that one end stays put. With
    // scaleX 100 and ratio 50, w is 50 and d is 0.25, giving x -0.25 for RIGHT and 0.25 for LEFT.
    float d = (scaleX - w) * 0.5f / 100.0f;
    float x;
    if (gaugeDirection == direction::RIGHT)
        x = -d;
    else if (gaugeDirection == direction::LEFT)
        x = d;
    else
        return;
    position1 = {x, 0.0f, 0.0f};
    position2 = {x, 0.0f, 0.1f};
}

void LifePoint::Resize(float ratio) {
    if (ratio == nowRatio) return;
    nowRatio = ratio;
    Target(ratio);
    if (lifePoint1) {
        engine::Tween::scaleTo(*lifePoint1, scale, 0.01f);
        engine::Tween::moveTo(*lifePoint1, position1, 0.01f).local();
    }
    if (lifePoint2) {
        engine::Tween::scaleTo(*lifePoint2, scale, 0.5f);
        engine::Tween::moveTo(*lifePoint2, position2, 0.5f).local();
    }
}

void LifePoint::ImmediateResize(float ratio) {
    if (ratio == nowRatio) return;
    nowRatio = ratio;
    Target(ratio);
    Apply();
}

void LifePoint::Initialize() {
    scale = {scaleX, scaleY, scaleZ};
    position1 = {0.0f, 0.0f, 0.0f};
    position2 = {0.0f, 0.0f, 0.1f};
    Apply();
}

void LifePoint::Apply() {
    if (lifePoint1) {
        lifePoint1->setLocalScale(scale);
        lifePoint1->setLocalPosition(position1);
    }
    if (lifePoint2) {
        lifePoint2->setLocalScale(scale);
        lifePoint2->setLocalPosition(position2);
    }
}

}  // namespace Com::Quenby::Ostral
