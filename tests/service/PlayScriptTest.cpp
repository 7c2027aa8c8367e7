// scripts/play: the game runs with a local service that it seeds and stops.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "service/Storage.h"
#include "service/TestDatabase.h"
#include "support/Command.h"

namespace servicetest {
namespace {

// A port nothing listens on now: bound to 0, read, closed.
int FreePort() {
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    // Reads back the port that the system chose when binding to 0.
    getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
    close(sock);
    return ntohs(addr.sin_port);
}

// Runs the real script for five headless frames and then looks at what it left behind. The script
// is told only the profile's path, so finding service.db and service.log in the same folder shows
// that it places them beside the profile.
TEST(PlayScriptTest, StartsASeededServiceBesideTheProfileAndStopsItAfterTheGame) {
    TestDatabase folder(Backend::Sqlite);
    std::string profile = folder.folder() + "/profile.db";
    int port = FreePort();
    // stderr is joined to stdout so that r.out holds the script's messages for the checks and for
    // a failure's text.
    auto r = testsupport::RunCommand(
        "OSTRAL_BUILD='" OSTRAL_BINARY_DIR "' OSTRAL_SERVICE_PORT=" + std::to_string(port) +
        " '" OSTRAL_TEST_DATA "/../../scripts/play' --headless --frames 5 --profile '" + profile + "' 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("play: service on http://127.0.0.1:" + std::to_string(port)), std::string::npos) << r.out;
    // RunCommand has returned by now, so this reads the seeded notices and code from the file
    // after the game has ended.
    auto storage = service::Storage::open(folder.folder() + "/service.db", 1);
    auto notices = storage->notices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].code, "WELCOME");
    EXPECT_EQ(storage->code("WELCOME")->stones, 5);
    auto log = testsupport::RunCommand("cat '" + folder.folder() + "/service.log'").out;
    EXPECT_NE(log.find("stopped"), std::string::npos) << log;
}

}  // namespace
}  // namespace servicetest
