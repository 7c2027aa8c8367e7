/*
 * Copies the stored settings onto the options screen once, in start(), skipping targets that are
 * null; Place() serves both volume rows.
 */
#include "game/ui/OptionCtrl.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/core/Config.h"
#include "game/core/Const.h"

namespace Com::Quenby::Ostral {

void OptionCtrl::start() {
    Place(volumeGauge_SE, volume_SE, volume_SE_ZERO, Config::GetSeVolume());
    Place(volumeGauge_BGM, volume_BGM, volume_BGM_ZERO, Config::GetBgmVolume());
    if (select_LANG)
        select_LANG->setLocalPosition(Const::LangageMarkPosition[Config::GetLanguage() == Const::LangENG ? 1 : 0]);
    if (textVER) textVER->setText(std::string(Const::LabelVer) + Const::VerNo);
    if (textID) textID->setText(std::string(Const::LabelId) + Config::GetTreminalId());
}

void OptionCtrl::Place(engine::GameObject* gauge, engine::GameObject* knob, engine::GameObject* mute,
                       float volume) const {
    if (gauge && knob) {
        engine::Vec3 at = knob->localPosition();
        // Linear between the two ends: with -2.1 and 2.1, volume 0 gives -2.1, 0.5 gives 0 and 1
        // gives 2.1, added to the gauge's local x. Knob and gauge therefore need the same parent
        // space.
        at.x = gauge->localPosition().x + volumeDiffL + (volumeDiffR - volumeDiffL) * volume;
        knob->setLocalPosition(at);
    }
    // The negated test also counts NaN as muted.
    if (mute) mute->setActive(!(volume > 0.0f));
}

}  // namespace Com::Quenby::Ostral
