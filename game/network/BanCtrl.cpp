/*
 * Fills the two labels once, when the component starts; a label left null is skipped without
 * affecting the other.
 */
#include "game/network/BanCtrl.h"

#include <string>

#include "engine/TextLabel.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/network/ServiceProtocol.h"

namespace Com::Quenby::Ostral::Network {

void BanCtrl::start() {
    if (banMsg) banMsg->setText(ServiceProtocol::Message(Const::MsgBan));
    if (id) id->setText(std::string(Const::LabelId) + Config::GetTreminalId());
}

}  // namespace Com::Quenby::Ostral::Network
