// Replays the golden battle reports (tests/data/golden/reports.txt, written
// by tests/data/golden/record) and compares each report byte for byte: any
// change of the battle's behaviour, however small, shows as a difference.
// One test per stage, so CTest runs them side by side. Under
// AddressSanitizer only every tenth case of a stage is replayed.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Command.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kEvery = 10;
#else
constexpr std::size_t kEvery = 1;
#endif

struct GoldenCase {
    std::string args;
    std::string report;
};

std::vector<GoldenCase> CasesOfStage(int stage) {
    std::ifstream in(std::string(OSTRAL_TEST_DATA) + "/golden/reports.txt");
    std::vector<GoldenCase> cases;
    const std::string prefix = "--stage " + std::to_string(stage) + " ";
    for (GoldenCase c; std::getline(in, c.args) && std::getline(in, c.report);)
        if (c.args.rfind(prefix, 0) == 0) cases.push_back(c);
    return cases;
}

std::string WithDataFolder(std::string args) {
    const std::string mark = "@DATA@";
    for (auto at = args.find(mark); at != std::string::npos; at = args.find(mark))
        args.replace(at, mark.size(), OSTRAL_TEST_DATA);
    return args;
}

class GoldenReportsTest : public ::testing::TestWithParam<int> {};

TEST_P(GoldenReportsTest, ReportsAreByteIdentical) {
    const auto cases = CasesOfStage(GetParam());
    ASSERT_FALSE(cases.empty()) << "no golden cases for stage " << GetParam();
    for (std::size_t i = 0; i < cases.size(); i += kEvery) {
        const auto r = testsupport::RunCommand(std::string(OSTRAL_BINARY_DIR) + "/tools/ostral-sim/ostral-sim --json " +
                                               WithDataFolder(cases[i].args) + " 2>/dev/null");
        EXPECT_EQ(r.status, 0) << cases[i].args;
        EXPECT_EQ(r.out, cases[i].report + "\n") << cases[i].args;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, GoldenReportsTest, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
