/*
 * Checks the registration that the menu's PostTerminalId component sends when its scene loads, and
 * what the game does with the answer. Each test prepares a reply, calls Register to load the menu
 * and let the exchange finish, then looks at the request received, the log or the current scene. A
 * reply of exactly 9 leads to the Ban scene, and the other outcomes tested leave the player on the
 * menu.
 */
#include "game/network/PostTerminalId.h"

#include "engine/Scene.h"
#include "engine/TextLabel.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/network/ServiceFixture.h"

namespace {

namespace Ostral = Com::Quenby::Ostral;
using Ostral::Config;
using Ostral::Const;
using Ostral::Network::PostTerminalId;

class PostTerminalIdTest : public testsupport::ServiceTest {
protected:
    PostTerminalIdTest() {
        engine_.scenes().registerScene(
            "Menu", [](engine::Scene& s) { s.createObject("PostTerminalId").addComponent<PostTerminalId>(); });
    }
    // Loads the menu and waits for the registration's reply.
    void Register() {
        engine_.scenes().loadNow("Menu");
        Settle();
    }
    // Asks for the current scene on each call, so after a suspension it gives "Ban" although
    // Register loaded "Menu".
    std::string SceneName() { return scene().name(); }
    std::string LabelText(const char* name) {
        return scene().findByName(name)->getComponent<engine::TextLabel>()->text();
    }
};

TEST_F(PostTerminalIdTest, TheFormCarriesTheApplicationAndTheTerminal) {
    Reply("/entryterm", "ok");
    Config::GenTerminalId();
    Register();
    auto seen = Seen("/entryterm");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, "/ctx/entryterm");
    EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].body, "appId=ostral&tmnId=" + Config::GetTreminalId());
    EXPECT_TRUE(engine_.log().contains("PostTerminalId: ok"));
}

// GenTerminalId is not called here, so the field is still sent, with nothing after the equals
// sign.
TEST_F(PostTerminalIdTest, WithoutAnIdTheTerminalFieldIsEmpty) {
    Reply("/entryterm", "ok");
    Register();
    ASSERT_EQ(Seen("/entryterm").size(), 1u);
    EXPECT_EQ(Seen("/entryterm")[0].body, "appId=ostral&tmnId=");
}

TEST_F(PostTerminalIdTest, OnlyAWholeNineSuspends) {
    struct Case {
        std::string body;
        int status;
        bool banned;
    };
    const Case cases[] = {
        {"9", 200, true},   {"9", 500, true}, {"9x", 200, false}, {"99", 200, false}, {"9\n", 200, false},
        {" 9", 200, false}, {"", 200, false}, {"0", 200, false},  {"1", 200, false},
    };
    for (const auto& c : cases) {
        Reply("/entryterm", c.body, c.status);
        // Loading the menu again matters, since the case before may have ended on the Ban scene.
        Register();
        EXPECT_EQ(SceneName(), c.banned ? "Ban" : "Menu") << "'" << c.body << "' " << c.status;
    }
}

TEST_F(PostTerminalIdTest, WithTheServiceDownTheGameGoesOn) {
    testsupport::RefusingPort closed;
    engine_.settings().set("server-url", closed.base(), engine::Settings::Source::Flag);
    Register();
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_TRUE(engine_.log().contains("PostTerminalId: Couldn't connect"));
}

TEST_F(PostTerminalIdTest, TheBanScreenShowsTheMessageAndTheIdInEitherLanguage) {
    Reply("/entryterm", "9");
    Config::GenTerminalId();
    for (int lang : {Const::LangJPN, Const::LangENG}) {
        Config::SetLanguage(lang);
        Register();
        ASSERT_EQ(SceneName(), "Ban");
        // Gives the new scene one frame before its labels are read.
        frames(1);
        EXPECT_EQ(LabelText("BanMsg"), Const::MsgBan[lang]);
        EXPECT_EQ(LabelText("Id"), "ID: " + Config::GetTreminalId());
    }
}

}  // namespace
