#pragma once

#include "engine/Math.h"

namespace engine {
class Scene;
class TextField;
}  // namespace engine

namespace Com::Quenby::Ostral::Network {

class BtnNotice;
class BtnPresentCode;
class GetNotice;

// Where the service objects sit on a menu (world units, 16:9 view of
// 17.78 x 10 centred on the origin). The notice frame always slides in at
// the centre.
struct ServiceUiLayout {
    engine::Vec3 noticeButton{7.9f, 4.3f, -0.5f};
    engine::Vec3 codeEntry{-5.2f, -4.2f, -0.5f};  // the entry; its send button sits at its right end
};

// The objects AddServiceUi made.
struct ServiceUi {
    GetNotice* notice = nullptr;
    BtnNotice* noticeButton = nullptr;
    engine::TextField* codeInput = nullptr;
    BtnPresentCode* presentCode = nullptr;
};

// Adds the menu's service objects to `scene`: the terminal registration
// ("PostTerminalId"), the notice frame parked below the screen ("FrameNotice",
// with GetNotice) and its button ("BtnNotice"), and the gift-code entry
// ("InputPresentCode") with its send button ("BtnPresentCode"). Gifts
// redraw the scene's stone counter: the object "Stones" with a component
// implementing Interface::IStones.
ServiceUi AddServiceUi(engine::Scene& scene, const ServiceUiLayout& layout = {});

}  // namespace Com::Quenby::Ostral::Network
