/*
 * Renders the menu's service objects to image files and judges them by their pixels, once in
 * Japanese and once in English. A test sets the loopback service's reply, loads the menu, runs
 * frames until a visible state is reached, and takes a picture with Shoot. Paper colour at the
 * centre shows that the notice has arrived, and counts of dark pixels show that text was drawn.
 * Since loading rebuilds the scene, objects are looked up again in each pass.
 */
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/CurlHttpClient.h"
#include "engine/Preferences.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextField.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"
#include "engine/sdl/SdlBackend.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/network/BtnPresentCode.h"
#include "game/network/ServiceUi.h"
#include "game/network/StonesProbe.h"
#include "support/LoopbackHttpServer.h"
#include "support/WindowFixture.h"

namespace {

namespace Ostral = Com::Quenby::Ostral;
using Ostral::Config;
using Ostral::Const;

// The menu's service objects drawn in a 1280 x 720 window with no display,
// over a plain menu background, answered by a service on loopback. With
// OSTRAL_SHOT_DIR set the pictures are also written there.
class ServiceUiLooksTest : public ::testing::Test {
protected:
    ServiceUiLooksTest() {
        engine_ = std::make_unique<engine::Engine>(testsupport::GameWindowOptions());
        engine_->setPreferences(std::make_unique<engine::Preferences>());
        engine_->provide<engine::HttpClient>(
            std::make_unique<engine::CurlHttpClient>(engine_->log(), engine::CurlHttpClient::Options{}));
        engine_->settings().declare("server-url", server_.base(), "base URL");
        // Config has to be bound to this engine before GenTerminalId, which stores the id through
        // it. The destructor unbinds while engine_ is still alive, because members are destroyed
        // only after its body.
        Config::Bind(*engine_);
        Config::GenTerminalId();
        server_.reply("/entryterm", "ok");
        engine_->scenes().registerScene("Menu", [](engine::Scene& s) {
            auto& cam = s.createObject("Main Camera");
            cam.setTag(engine::Camera::kMainTag);
            cam.setLocalPosition({0.0f, 0.0f, -10.0f});
            cam.addComponent<engine::Camera>().setBackgroundColor({0.55f, 0.75f, 0.9f, 1.0f});
            s.createObject("Panel").addComponent<engine::SpriteRenderer>().setSprite("UI/topmenu_panel");
            s.createObject("Stones").addComponent<testsupport::StonesProbe>();
            Ostral::Network::AddServiceUi(s);
        });
    }
    ~ServiceUiLooksTest() override { Config::Unbind(); }

    void FramesUntil(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < until) {
            engine_->runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT leaves only this helper. The calling test carries on, so its own checks
        // still run after a time-out.
        ASSERT_TRUE(done());
    }
    std::unique_ptr<testsupport::Picture> Shoot(const std::string& name) {
        auto file = dir_ / (name + ".png");
        auto& window = static_cast<engine::SdlBackend&>(engine_->backend());
        EXPECT_TRUE(window.saveScreenshot(*engine_->scene(), file));
        // Only the copy goes to the chosen directory, which must already exist. The picture
        // returned is always read from the temporary one.
        if (const char* shots = std::getenv("OSTRAL_SHOT_DIR"))
            std::filesystem::copy_file(file, std::filesystem::path(shots) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        return std::make_unique<testsupport::Picture>(file);
    }
    engine::GameObject& Find(const char* name) { return *engine_->scene()->findByName(name); }
    // The number of pixels in a box around a screen point darker than the
    // paper and the entry's field: the ink of text.
    static int Ink(const testsupport::Picture& pic, int cx, int cy, int halfW, int halfH) {
        int n = 0;
        for (int y = cy - halfH; y <= cy + halfH; ++y)
            for (int x = cx - halfW; x <= cx + halfW; ++x) {
                SDL_Color c = pic.at(x, y);
                // The three channels add up to at most 765. The notice paper, e6 d7 b8, gives 230
                // + 215 + 184 = 629 and is not counted, while dark lettering falls below 500. The
                // box must lie inside the picture.
                if (c.r + c.g + c.b < 500) ++n;
            }
        return n;
    }

    testsupport::LoopbackHttpServer server_;
    testsupport::TempDir dir_;
    // Declared last and so destroyed first: the engine and its HTTP client are gone before the
    // service and the temporary directory.
    std::unique_ptr<engine::Engine> engine_;
};

const char* Lang(int lang) { return lang == Const::LangJPN ? "ja" : "en"; }

TEST_F(ServiceUiLooksTest, ANewNoticeSlidesInOverTheMenu) {
    const char* texts[] = {"メンテナンスのお知らせ：金曜日の2時から4時まで、サービスを停止します。",
                           "Maintenance: the service stops on Friday from 2 to 4 o'clock."};
    for (int lang : {Const::LangJPN, Const::LangENG}) {
        Config::SetLanguage(lang);
        // Both stored notice values are cleared, so that what the first language's pass left in
        // the profile can't keep the second notice from appearing.
        Config::SetLastDateNotice("");
        Config::SetDateTimeNotice("");
        server_.reply("/notice", std::string("S") + Lang(lang) + "|" + texts[lang] + "|");
        engine_->scenes().loadNow("Menu");
        engine_->runFrame();
        auto before = Shoot(std::string("notice-before-") + Lang(lang));
        // The paper colour must be absent before the slide, or finding it at the same pixel
        // afterwards would prove nothing.
        EXPECT_FALSE(testsupport::near(before->at(640, 300), 0xe6, 0xd7, 0xb8));
        engine::GameObject& frame = Find("FrameNotice");
        // The frame rises from below. Passing -1 and then six more frames gives a picture taken
        // during the slide, and the next wait lasts until the tween has ended.
        FramesUntil([&] { return frame.localPosition().y > -1.0f; });
        for (int i = 0; i < 6; ++i) engine_->runFrame();
        Shoot(std::string("notice-sliding-") + Lang(lang));
        FramesUntil([&] { return !engine::Tween::isTweening(frame); });
        auto shown = Shoot(std::string("notice-") + Lang(lang));
        EXPECT_TRUE(testsupport::near(shown->at(640, 300), 0xe6, 0xd7, 0xb8)) << "the frame covers the centre";
        EXPECT_GT(Ink(*shown, 640, 380, 380, 40), 200) << "the notice text is drawn";
    }
}

TEST_F(ServiceUiLooksTest, TheGiftCodeEntryShowsTheTypedCodeAndThenTheOutcome) {
    server_.reply("/present", "0");
    Config::SetLastDateNotice("20991231");  // no notice today
    for (int lang : {Const::LangJPN, Const::LangENG}) {
        Config::SetLanguage(lang);
        engine_->scenes().loadNow("Menu");
        engine_->runFrame();
        // The entry sits at (-5.2, -4.2): 72 pixels per unit from the centre.
        const int entryX = 640 - static_cast<int>(5.2f * 72), entryY = 360 + static_cast<int>(4.2f * 72);
        auto empty = Shoot(std::string("code-empty-") + Lang(lang));
        EXPECT_GT(Ink(*empty, entryX - 60, entryY, 110, 12), 0) << "the placeholder is drawn";
        auto* field = Find("InputPresentCode").getComponent<engine::TextField>();
        field->beginEditing();
        field->receiveText("GIFT-2027");
        engine_->runFrame();
        auto typed = Shoot(std::string("code-typed-") + Lang(lang));
        EXPECT_GT(Ink(*typed, entryX - 60, entryY, 110, 12), 0);
        Find("BtnPresentCode").getComponent<Ostral::Network::BtnPresentCode>()->onPointerTap({});
        // The field is emptied once the reply has been handled, which makes it the sign to wait
        // for. Only an empty field shows its placeholder, and that is where the outcome message
        // appears.
        FramesUntil([&] { return field->text().empty(); });
        engine_->runFrame();
        auto outcome = Shoot(std::string("code-outcome-") + Lang(lang));
        EXPECT_GT(Ink(*outcome, entryX - 60, entryY, 110, 12), 0);
        EXPECT_EQ(Find("Placeholder").getComponent<engine::TextLabel>()->text(), Const::MsgInvalidRequest[lang]);
    }
}

}  // namespace
