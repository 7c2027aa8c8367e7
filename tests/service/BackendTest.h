#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "service/LiveService.h"
#include "service/TestDatabase.h"

namespace servicetest {

// A test run once per back end against a live service on an empty database.
// A back end that cannot run here is skipped with the reason.
class BackendTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        database_ = std::make_unique<TestDatabase>(GetParam());
        if (database_->db().empty()) GTEST_SKIP() << BackendName(GetParam()) << ": " << database_->whyNot();
    }

    // Starts the service (once per test, with the options it needs).
    LiveService& start(service::ServiceOptions options = LiveService::Uncached()) {
        service_ = std::make_unique<LiveService>(database_->db(), options);
        return *service_;
    }

    TestDatabase& database() { return *database_; }

    static constexpr const char* Terminal = "GGABCDEFGHJKLMNPQR";
    static constexpr const char* Time = "2027-01-04 09:30:00";

    // The fields of a gift request.
    static Fields Present(const std::string& code, const std::string& tmnId = Terminal) {
        return {{"appId", "ostral"}, {"tmnId", tmnId}, {"prsntCd", code}, {"tmnTime", Time}};
    }
    // A terminal id made from a number, distinct for each n < 33^4.
    static std::string TerminalNo(int n) {
        std::string id = "GGAAAAAAAAAAAA";
        const std::string chars = "ABCDEFGHIJKLMNPQRSTUVWXYZ23456789";
        for (int i = 0; i < 4; ++i, n /= 33) id += chars[n % 33];
        return id;
    }

private:
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<LiveService> service_;  // stops before the database goes
};

inline std::string BackendParamName(const testing::TestParamInfo<Backend>& info) { return BackendName(info.param); }

}  // namespace servicetest

#define INSTANTIATE_BACKENDS(Suite)                                                                         \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite,                                                               \
                             testing::Values(servicetest::Backend::Sqlite, servicetest::Backend::Postgres), \
                             servicetest::BackendParamName)
