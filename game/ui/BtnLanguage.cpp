/*
 * Stores the button's language and moves the mark to position 1 for LangENG, to position 0 for
 * other values.
 */
#include "game/ui/BtnLanguage.h"

#include "engine/GameObject.h"
#include "game/core/Config.h"
#include "game/core/Const.h"

namespace Com::Quenby::Ostral::Button {

void BtnLanguage::onPointerTap(const engine::PointerEvent&) {
    if (markLang) markLang->setLocalPosition(Const::LangageMarkPosition[modeLang == Const::LangENG ? 1 : 0]);
    Config::SetLanguage(modeLang);
}

}  // namespace Com::Quenby::Ostral::Button
