/*
 * Records acceptance of the terms before it asks for the top menu.
 */
#include "game/ui/BtnAgree.h"

#include "game/core/Config.h"

namespace Com::Quenby::Ostral::Button {

void BtnAgree::NextAction() {
    Config::SetTermsOfServiceAgree(true);
    Load("Topmenu");
}

}  // namespace Com::Quenby::Ostral::Button
