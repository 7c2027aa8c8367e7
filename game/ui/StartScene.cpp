/*
 * Sends randomly picked units walking across the screen, one at a time. start() filters
 * ParadeCodes() down to those that can walk, and update() picks one whenever no walker exists.
 * Walk() creates it and starts a tween, whose completion calls OncompleteMove() to destroy it and
 * clear the way for the next.
 */
#include "game/ui/StartScene.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/unit/Unat.h"

namespace Com::Quenby::Ostral {

namespace {
std::string TemplateName(const std::string& code) { return "unat" + code + Const::Vari00; }
}  // namespace

const std::vector<std::string>& StartScene::ParadeCodes() {
    static const std::vector<std::string> codes = {
        "01002", "01003", "01004", "01005", "01006", "01007", "01008", "02002", "02003", "02004", "02005",
        "02006", "02007", "02008", "03002", "03003", "03004", "03005", "03006", "03007", "03008",
    };
    return codes;
}

void StartScene::start() {
    unitCodes.clear();
    for (const std::string& code : ParadeCodes()) {
        // Walk() divides by the move speed, so a speed of 0 must not get through; the negated test
        // rejects NaN too.
        if (!engine().templates().exists(TemplateName(code)) || !(Config::GetMoveSpeed(code) > 0.0f)) {
            engine().log().debug("StartScene: unit {} cannot walk (no template, parameter asset or move speed)", code);
            continue;
        }
        unitCodes.push_back(code);
    }
    // Holds the moment of starting, not a span; update() subtracts it from the current time.
    elapsedTime = engine().time().time();
}

void StartScene::update() {
    // Walk() and OncompleteMove() leave elapsedTime alone, so the one-second wait delays the first
    // walker but not those after it.
    if (unitCodes.empty() || scene().resolve(unit) || engine().time().time() - elapsedTime <= 1.0) return;
    // Relies on range() leaving out its upper bound, as size() itself would index past the end.
    const int pick = engine().random().range(0, static_cast<int>(unitCodes.size()));
    Walk(unitCodes[static_cast<std::size_t>(pick)]);
}

void StartScene::Walk(const std::string& code) {
    engine::GameObject& walker = engine().templates().instantiate(scene(), TemplateName(code));
    // Must come before Swap(), which goes by the tag.
    walker.setTag(Const::TagAlly);
    // The template carries both looks; Swap shows the one of its tag.
    if (auto* look = walker.getComponent<Unit::Unat>()) look->Swap();
    walker.setWorldPosition(startPosition);
    // Kept as a handle, so that update() and OncompleteMove() can ask whether the walker still
    // exists.
    unit = walker.handle();
    animator = walker.getComponent<engine::Animator>();
    if (animator) animator->setBool(Const::AniParamIsForward, true);
    const engine::Vec3 way = endPosition - startPosition;
    const float distance = std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z);
    // Walks at half the configured speed: a distance of 20 at speed 4 takes 20 / 2 = 10 seconds.
    const float seconds = distance / (0.5f * Config::GetMoveSpeed(code));
    engine::Tween::moveTo(walker, endPosition, seconds).local().ease(engine::Ease::Linear).onComplete([this] {
        OncompleteMove();
    });
}

void StartScene::OncompleteMove() {
    if (engine::GameObject* walker = scene().resolve(unit)) scene().destroy(*walker);
    unit = {};
    animator = nullptr;
}

}  // namespace Com::Quenby::Ostral
