#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/CurlHttpClient.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "game/core/Config.h"
#include "game/core/ConfigFixture.h"
#include "game/network/ServiceUi.h"
#include "game/network/StonesProbe.h"
#include "game/scenes/BanScene.h"
#include "support/LoopbackHttpServer.h"

namespace testsupport {

// A profile bound to Config, the real HTTP client with short time-outs, and
// a service of the test's own on loopback at "server-url" (context path
// "/ctx"). The local clock reads 2027-01-03 09:05:07 (UTC+9).
class ServiceTest : public ConfigTest {
protected:
    static constexpr const char* Ctx = "/ctx";

    ServiceTest() {
        engine::CurlHttpClient::Options o;
        o.connectTimeoutSeconds = 2.0;
        o.timeoutSeconds = 0.5;
        engine_.provide<engine::HttpClient>(std::make_unique<engine::CurlHttpClient>(engine_.log(), o));
        engine_.settings().declare("server-url", server_.base() + Ctx, "base URL");
        engine_.scenes().registerScene("Ban", Com::Quenby::Ostral::BuildBan);
        clock_->set(std::chrono::system_clock::time_point{std::chrono::seconds{1798934707}});
        clock_->setUtcOffset(std::chrono::hours{9});
        Com::Quenby::Ostral::Config::SetTermsOfServiceAgree(true);
    }

    // The path under the service's context: Path("/notice") is "/ctx/notice".
    static std::string Path(const std::string& endpoint) { return Ctx + endpoint; }
    void Reply(const std::string& endpoint, std::string body, int status = 200) {
        server_.reply(Path(endpoint), std::move(body), status);
    }
    std::vector<LoopbackHttpServer::Seen> Seen(const std::string& endpoint) const {
        std::vector<LoopbackHttpServer::Seen> out;
        for (auto& s : server_.seen())
            if (s.target.rfind(Path(endpoint), 0) == 0) out.push_back(s);
        return out;
    }
    // Runs frames until `done` holds (false past `limit` of wall time).
    bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs frames until no transfer is in flight, then one more so awaiting
    // routines have resumed.
    void Settle() {
        auto& http = static_cast<engine::CurlHttpClient&>(*engine_.findService<engine::HttpClient>());
        frames(1);
        EXPECT_TRUE(FramesUntil([&] { return http.inFlight() == 0; }));
        frames(2);
    }

    LoopbackHttpServer server_;
};

// A service test on a menu scene "Menu" with the service objects, a stone
// counter "Stones" and a registered terminal that the service accepts.
class ServiceMenuTest : public ServiceTest {
protected:
    ServiceMenuTest() {
        engine_.scenes().registerScene("Menu", [](engine::Scene& s) {
            s.createObject("Stones").addComponent<StonesProbe>();
            Com::Quenby::Ostral::Network::AddServiceUi(s);
        });
        Reply("/entryterm", "ok");
        Com::Quenby::Ostral::Config::GenTerminalId();
    }
    // Loads the menu and waits for its requests to be answered.
    void Load() {
        engine_.scenes().loadNow("Menu");
        Settle();
    }
    StonesProbe& Counter() { return *scene().findByName("Stones")->getComponent<StonesProbe>(); }
};

}  // namespace testsupport
