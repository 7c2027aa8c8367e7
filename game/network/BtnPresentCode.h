#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/HttpClient.h"
#include "engine/HttpForm.h"
#include "engine/PointerHandler.h"
#include "engine/Routine.h"

namespace engine {
class Settings;
class TextField;
class TextLabel;
}  // namespace engine

namespace Com::Quenby::Ostral::Network {

// The send button of the gift-code entry. Every tap posts the typed code to
// "/present"; when the reply arrives the entry is cleared and its
// placeholder shows the outcome in the profile's language. A gift "A" + n
// adds n stones and redraws the stone counter.
class BtnPresentCode : public engine::Component, public engine::PointerHandler {
public:
    static constexpr const char* Path = "/present";

    engine::TextField* inputField = nullptr;
    engine::TextLabel* placeholder = nullptr;
    // The form built by the last tap.
    engine::HttpForm form;

    static std::string Url(const engine::Settings& settings);

    void onPointerTap(const engine::PointerEvent& e) override;

    // The message shown for a reply: communication failure (with a full stop
    // for an empty body), invalid request ('0'), request processed ('1') or
    // processing completed.
    static std::string Outcome(const engine::HttpResponse& reply);

private:
    engine::Routine Send(std::string url, engine::HttpForm sent);
    void exectePresentProcess(std::string_view presentText);
};

}  // namespace Com::Quenby::Ostral::Network
