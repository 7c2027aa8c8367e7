#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The armies' templates, animators, parameters, names, release lists and sprites are made by the
// generators; the committed files must be exactly what they make, so a change is made in them.
TEST(GeneratedAssets, TheCommittedArmyAssetsAreTheGeneratorsOutput) {
    const fs::path assets = fs::path(OSTRAL_SOURCE_ASSETS);
    const fs::path source = assets.parent_path();
    testsupport::TempDir out;
    // The units' names and explanations are kept by the generator: its one input.
    fs::copy(assets / "UnitExplData", out / "UnitExplData", fs::copy_options::recursive);
    const std::string env = "OSTRAL_ASSETS='" + out.path().string() + "' ";
    const std::string cmd = env + "python3 '" + (source / "content/tools/make_battle_units.py").string() + "' && " +
                            env + "python3 '" + (source / "scripts/gen-combat-content.py").string() + "' && python3 '" +
                            (source / "content/art/make_sprites.py").string() + "' '" + (out / "Sprites").string() +
                            "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out.path())) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), out.path());
        const fs::path committed = assets / rel;
        ASSERT_TRUE(fs::exists(committed)) << rel << " is made but not committed";
        EXPECT_TRUE(ReadAll(entry.path()) == ReadAll(committed)) << rel << " differs from the generators' output";
        ++compared;
    }
    EXPECT_GT(compared, 300);  // the generators ran and wrote the armies
}

}  // namespace
