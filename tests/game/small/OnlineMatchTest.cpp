/*
 * Tests the online screen with the curl HTTP client talking to real ports on the local machine. A
 * test sets the server address, loads the screen and runs frames while the lobby asks for
 * "/health" below that address. It then compares the lobby's state with the texts on the panel.
 * One port belongs to a small server that can answer or stall, another refuses connections.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Camera.h"
#include "engine/CurlHttpClient.h"
#include "engine/SpriteRenderer.h"
#include "game/core/Config.h"
#include "game/menus/MenuFixture.h"
#include "game/ui/LobbyCtrl.h"
#include "support/LoopbackHttpServer.h"

namespace {

using Com::Quenby::Ostral::Config;
using Com::Quenby::Ostral::Network::LobbyCtrl;
using Com::Quenby::Ostral::Network::MultiplayerLobby;

class OnlineMatchTest : public testsupport::MenuTest {
protected:
    // The client has to be in place before a screen is loaded. Its 2 s limits lie below the 5 s
    // that Connect waits, so a stalled request ends as a failure before the waiting does.
    OnlineMatchTest() {
        engine::CurlHttpClient::Options o;
        o.connectTimeoutSeconds = 2.0;
        o.timeoutSeconds = 2.0;
        engine_.provide<engine::HttpClient>(std::make_unique<engine::CurlHttpClient>(engine_.log(), o));
    }
    // Gives the address as the setting's declared value, which a test can still override with set.
    // Call it before the screen is loaded.
    void ServerAt(const std::string& url) { engine_.settings().declare("server-url", url, "base URL"); }
    // Loads the screen and runs frames until the lobby has its answer.
    const MultiplayerLobby& Connect() {
        Load("OnlineMatch");
        auto* lobby = Find("LobbyCtrl").getComponent<LobbyCtrl>();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (lobby->lobby().state() == MultiplayerLobby::State::Connecting &&
               std::chrono::steady_clock::now() < until) {
            Frames(1);
            // The answer comes in real time, not in game time, so the loop pauses briefly instead
            // of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One more frame lets the panel show the state the lobby has just reached.
        Frames(1);
        // The lobby belongs to the loaded screen, so read the reference before the next load. If
        // the 5 s ran out the state is still Connecting, and the caller's check on it fails.
        return lobby->lobby();
    }

    testsupport::LoopbackHttpServer server_;
    testsupport::RefusingPort refusing_;
};

TEST_F(OnlineMatchTest, SaysInBothLanguagesThatTheServiceAnswered) {
    server_.reply("/ctx/health", "OK");
    ServerAt(server_.base() + "/ctx");
    EXPECT_EQ(Connect().state(), MultiplayerLobby::State::Connected);
    EXPECT_EQ(Text("Panel/Status"), "サーバーに接続しました");
    EXPECT_EQ(Text("Panel/Note"), "オンライン対戦はまだ遊べません");
    // Counted before the second Connect, which sends a request of its own.
    ASSERT_EQ(server_.seen().size(), 1u);
    EXPECT_EQ(server_.seen()[0].target, "/ctx/health");

    Config::SetLanguage(1);
    EXPECT_EQ(Connect().state(), MultiplayerLobby::State::Connected);
    EXPECT_EQ(Text("Panel/Status"), "Connected to the server");
    EXPECT_EQ(Text("Panel/Note"), "Online matches are not available yet");
}

TEST_F(OnlineMatchTest, SaysItCouldNotOnARefusedPortOrAServerWithoutTheService) {
    Config::SetLanguage(1);
    ServerAt(refusing_.base() + "/ctx");
    const MultiplayerLobby& refused = Connect();
    EXPECT_EQ(refused.state(), MultiplayerLobby::State::Failed);
    EXPECT_FALSE(refused.error().empty());
    EXPECT_EQ(Text("Panel/Status"), "Could not connect to the server");
    Config::SetLanguage(0);
    // The screen is not loaded again here: a change of language must reach the texts already shown
    // within a frame.
    Frames(1);
    EXPECT_EQ(Text("Panel/Status"), "サーバーに接続できませんでした");

    // A server that answers, but not as the service: no "/health" (404).
    engine_.settings().set("server-url", server_.base() + "/ctx", engine::Settings::Source::Flag);
    const MultiplayerLobby& missing = Connect();
    EXPECT_EQ(missing.state(), MultiplayerLobby::State::Failed);
    EXPECT_EQ(missing.error(), "HTTP status 404");
}

TEST_F(OnlineMatchTest, WaitsForTheServiceWithoutHoldingAFrame) {
    server_.hang("/ctx/health");
    ServerAt(server_.base() + "/ctx");
    Load("OnlineMatch");
    Frames(5);
    // A request that held up a frame would have lasted until the 2 s limit and left the state
    // Failed. Still Connecting after five frames means the frames went by while the request was
    // open.
    EXPECT_EQ(Find("LobbyCtrl").getComponent<LobbyCtrl>()->lobby().state(), MultiplayerLobby::State::Connecting);
    EXPECT_EQ(Text("Panel/Status"), "サーバーに接続しています…");
}

TEST_F(OnlineMatchTest, BackLeadsToTheTopMenuAtOnce) {
    ServerAt(refusing_.base());
    Load("OnlineMatch");
    // Tapped straight after the load, without waiting for the lobby's answer, since leaving must
    // not depend on it.
    Tap("Panel/BtnToTopMenu");
    Frames(1);
    EXPECT_EQ(SceneName(), "Topmenu");
}

// The house banner: one of the game's tips, at the bottom-left corner of the
// view, clear of the way back.
TEST_F(OnlineMatchTest, TheHouseBannerSitsBottomLeftClearOfTheButtons) {
    ServerAt(refusing_.base());
    for (int lang : {0, 1}) {
        Config::SetLanguage(lang);
        Load("OnlineMatch");
        const std::string tip = Text("AdBanner/BannerView/Text");
        // rfind with position 0 matches only at the start, so this tests the prefix, whichever tip
        // was picked.
        EXPECT_EQ(tip.rfind(lang == 0 ? "ヒント: " : "Tip: ", 0), 0u) << tip;
        const engine::Bounds view = engine::Camera::main(*engine_.scene())->viewBounds();
        engine::GameObject& plate = Find("AdBanner/BannerView/Plate");
        const engine::Bounds banner = plate.getComponent<engine::SpriteRenderer>()->bounds();
        EXPECT_NEAR(banner.min().x, view.min().x, 0.02f);
        EXPECT_NEAR(banner.min().y, view.min().y, 0.02f);
        const engine::Bounds back = Find("Panel/BtnToTopMenu").getComponent<engine::SpriteRenderer>()->bounds();
        // Being in the corner is not enough: the plate's width could still reach the button.
        EXPECT_FALSE(banner.overlaps(back));
    }
}

}  // namespace
