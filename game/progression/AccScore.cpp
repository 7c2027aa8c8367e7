/*
 * Compares the stored score with the last drawn one on each update and rewrites the label only on
 * a difference. start() draws once regardless, since a stored 0 would equal the field's initial
 * value.
 */
#include "game/progression/AccScore.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/core/Config.h"

namespace Com::Quenby::Ostral {

void AccScore::start() {
    label_ = gameObject().getComponent<engine::TextLabel>();
    accScore = Config::GetAccumulateScore();
    Draw();
}

void AccScore::update() {
    const std::int32_t stored = Config::GetAccumulateScore();
    if (stored == accScore) return;
    accScore = stored;
    Draw();
}

void AccScore::Draw() {
    if (label_) label_->setText(std::to_string(accScore));
}

}  // namespace Com::Quenby::Ostral
