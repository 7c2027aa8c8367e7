// The ostral-service executable: settings from file and flags, the request
// log, graceful shutdown, and kill -9 under load.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "service/BackendTest.h"
#include "service/ServiceProcess.h"

namespace servicetest {
namespace {

// Each test starts the real executable on the fixture's database. Config files and logs go into
// that database's folder, so separate tests do not share them.
class ServiceProcessTest : public BackendTest {
protected:
    std::string path(const std::string& name) { return database().folder() + "/" + name; }
    // The read timeout of 10 seconds turns a service that accepts a request but never answers into
    // a failed result instead of a test that hangs.
    httplib::Client client(int port) {
        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(10);
        return c;
    }
};

TEST_P(ServiceProcessTest, ConfigFileSetsWhatFlagsDoNotOverride) {
    {
        std::ofstream config(path("service.ini"));
        // Port 0 lets the system choose a free port, so the test has to ask the running service
        // which one it got. The app id here differs on purpose from the one given as a flag.
        config << "db = \"" << database().db() << "\"\nport = 0\ncontext = \"/from-file\"\napp-id = \"other-app\"\n";
    }
    ServiceProcess service({"--config", path("service.ini"), "--app-id", "ostral"}, path("service.log"));
    int port = service.port();
    ASSERT_GT(port, 0) << service.log();
    auto c = client(port);
    // One request checks both sources: the path exists only if the context came from the file, and
    // the app id matches only if the flag won.
    auto r =
        c.Post("/from-file/entryterm", "appId=ostral&tmnId=GGABCDEFGHJKLMNPQR", "application/x-www-form-urlencoded");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "OK") << "the flag's app id wins over the file's";
    EXPECT_EQ(c.Get("/quillet-0.0.1-SNAPSHOT/health")->status, 404);
    EXPECT_EQ(service.stop(SIGTERM), 0) << service.log();
}

TEST_P(ServiceProcessTest, LogsEveryRequestWithoutFormValuesBeyondTheTerminalId) {
    ServiceProcess service({"--db", database().db(), "--port", "0"}, path("service.log"));
    int port = service.port();
    ASSERT_GT(port, 0) << service.log();
    auto c = client(port);
    const std::string base = "/quillet-0.0.1-SNAPSHOT";
    c.Post((base + "/present").c_str(), EncodeForm(Present("SECRETGIFT")), "application/x-www-form-urlencoded");
    c.Post((base + "/result").c_str(),
           EncodeForm({{"appId", "ostral"},
                       {"tmnId", Terminal},
                       {"tmnTime", Time},
                       {"plcNo", "3"},
                       {"stgNo", "77"},
                       {"score", "98765"},
                       {"plyTime", "181"},
                       {"vdCd", "0"},
                       {"remStn", "0"}}),
           "application/x-www-form-urlencoded");
    c.Get((base + "/notice?appId=ostral&langTp=1").c_str());
    // The %0A decodes to a line feed, which would break the log line in two if the rejected id
    // were written out. The request must get 400 and still be logged.
    c.Post((base + "/present").c_str(), "appId=ostral&tmnId=BAD%0Aid", "application/x-www-form-urlencoded");
    // Stopping first means the process has ended, and its log is complete, before the log is read.
    ASSERT_EQ(service.stop(SIGTERM), 0);
    std::string log = service.log();
    EXPECT_NE(log.find("POST " + base + "/present 200 "), std::string::npos) << log;
    // The line is checked in pieces because the duration before " ms" differs from run to run.
    EXPECT_NE(log.find(" ms 127.0.0.1 tmnId=" + std::string(Terminal)), std::string::npos) << log;
    EXPECT_NE(log.find("POST " + base + "/result 200 "), std::string::npos) << log;
    EXPECT_NE(log.find("GET " + base + "/notice 200 "), std::string::npos) << log;
    EXPECT_NE(log.find("POST " + base + "/present 400 "), std::string::npos) << log;
    // "langTp" occurs only in the query of the GET, so finding it would mean the log keeps more of
    // the target than its path.
    for (const char* secret : {"SECRETGIFT", "98765", "2027-01-04 09:30", "BAD", "langTp"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " is in the log:\n" << log;
}

TEST_P(ServiceProcessTest, SigtermFinishesTheRequestInFlight) {
    ServiceProcess service({"--db", database().db(), "--port", "0"}, path("service.log"));
    int port = service.port();
    ASSERT_GT(port, 0) << service.log();
    // A raw socket is used because the request must stop halfway through its body, which the HTTP
    // client offers no simple way to do.
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const std::string body = "appId=ostral&tmnId=GGABCDEFGHJKLMNPQR";
    // Content-Length announces all 37 bytes of the body, but only the first 10, "appId=ostr", go
    // out now, so the service has to wait for the other 27. "Connection: close" makes it close the
    // socket after replying, which ends the read loop below.
    std::string head =
        "POST /quillet-0.0.1-SNAPSHOT/entryterm HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body.substr(0, 10);
    ASSERT_EQ(send(sock, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
    // Gives the service time to accept the connection and start reading, so that the signal finds
    // a request in flight.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // stop() reports the exit status, and the service should not exit before the rest of the body
    // arrives. Calling it on this thread would therefore block the send that lets it finish.
    std::thread stopper([&] { EXPECT_EQ(service.stop(SIGTERM), 0); });
    // Lets the signal take effect while the body is still incomplete.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::string rest = body.substr(10);
    ASSERT_EQ(send(sock, rest.data(), rest.size(), 0), static_cast<ssize_t>(rest.size()));
    std::string reply;
    char buf[512];
    // recv gives 0 when the service closes the connection and -1 on an error; both end the loop.
    for (ssize_t n; (n = recv(sock, buf, sizeof buf, 0)) > 0;) reply.append(buf, n);
    close(sock);
    stopper.join();
    EXPECT_NE(reply.find("200 OK"), std::string::npos) << reply;
    EXPECT_EQ(reply.substr(reply.size() - 4), "\r\nOK") << reply;
    EXPECT_NE(service.log().find("finishing the requests in flight"), std::string::npos);
    // The reply alone does not prove the work was saved, so the database is opened again after the
    // service has gone.
    EXPECT_TRUE(service::Storage::open(database().db(), 1)->terminal(Terminal));
}

TEST_P(ServiceProcessTest, KillNineLosesNoAnsweredRequest) {
    service::Storage::open(database().db(), 1)
        ->addCode(service::GiftCode{"EACH", 2, false, std::nullopt, "", false, 0, 0});
    // Guards both sets, which the six workers of a round fill at the same time.
    std::mutex mutex;
    std::set<std::int64_t> answeredScores;
    std::set<std::string> grantedTerminals;
    // The second round starts on the database just as the first kill left it, so it also shows
    // that the service can start again after one.
    for (int round = 0; round < 2; ++round) {
        ServiceProcess service({"--db", database().db(), "--port", "0"},
                               path("service" + std::to_string(round) + ".log"));
        int port = service.port();
        ASSERT_GT(port, 0) << service.log();
        std::atomic<bool> killed{false};
        std::vector<std::thread> workers;
        for (int w = 0; w < 6; ++w) {
            workers.emplace_back([&, w] {
                auto c = client(port);
                for (int i = 0; !killed && i < 5000; ++i) {
                    // Gives each request its own number: round 1, worker 3, i = 25 makes (10 + 3)
                    // * 10000 + 25 = 130025. This holds while i stays below 10000 and there are at
                    // most 10 workers.
                    int n = (round * 10 + w) * 10000 + i;
                    if (i % 2 == 0) {
                        auto r = c.Post("/quillet-0.0.1-SNAPSHOT/result",
                                        EncodeForm({{"appId", "ostral"},
                                                    {"tmnId", Terminal},
                                                    {"tmnTime", Time},
                                                    {"plcNo", "1"},
                                                    {"stgNo", "1"},
                                                    {"score", std::to_string(n)},
                                                    {"plyTime", "60"},
                                                    {"vdCd", "1"},
                                                    {"remStn", "0"}}),
                                        "application/x-www-form-urlencoded");
                        // Only a reply that arrived counts as a promise. Once the process is
                        // killed, r is empty and nothing is recorded.
                        if (r && r->body == "OK") {
                            std::lock_guard lock(mutex);
                            answeredScores.insert(n);
                        }
                    } else {
                        std::string tmnId = TerminalNo(n);
                        auto r = c.Post("/quillet-0.0.1-SNAPSHOT/present", EncodeForm(Present("EACH", tmnId)),
                                        "application/x-www-form-urlencoded");
                        if (r && r->body == "A2") {
                            std::lock_guard lock(mutex);
                            grantedTerminals.insert(tmnId);
                        }
                    }
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        EXPECT_EQ(service.stop(SIGKILL), 128 + SIGKILL);
        // Set only after the kill, so the workers are still sending when it lands.
        killed = true;
        // The workers use this round's locals by reference, so they must end before the scope
        // does.
        for (auto& t : workers) t.join();
    }
    // With nothing answered, the loops below would pass without checking anything.
    ASSERT_FALSE(answeredScores.empty());
    ASSERT_FALSE(grantedTerminals.empty());
    auto storage = service::Storage::open(database().db(), 1);
    std::set<std::int64_t> stored;
    for (const auto& r : storage->results(Terminal, 1000000)) stored.insert(r.score);
    for (std::int64_t score : answeredScores)
        ASSERT_TRUE(stored.count(score)) << "answered result " << score << " lost";
    for (const auto& tmnId : grantedTerminals) {
        auto t = storage->terminal(tmnId);
        // Each terminal asks once, so exactly 1 means the grant was neither lost nor counted
        // twice.
        ASSERT_TRUE(t && t->redemptions == 1) << "answered grant to " << tmnId << " lost";
    }
    // A request committed but killed before its reply may be stored unanswered.
    EXPECT_GE(storage->code("EACH")->redemptions, static_cast<std::int64_t>(grantedTerminals.size()));
}

// TEST_P only defines the tests; none runs until the suite is instantiated with parameters.
INSTANTIATE_BACKENDS(ServiceProcessTest);

}  // namespace
}  // namespace servicetest
