/*
 * Checks how asset folders are found from an executable's path: an installed layout yields its
 * share folder, anything else falls back to the given build folders. A second test checks the path
 * reported for the running program.
 */
#include "engine/AssetFolders.h"

#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

TEST(AssetFoldersTest, AnInstalledProgramUsesTheAssetsBesideItsPrefix) {
    testsupport::TempDir dir;
    fs::create_directories(dir / "usr/bin");
    fs::create_directories(dir / "usr/share/ostral/assets");
    fs::create_directories(dir / "build/bin");
    const std::vector<fs::path> build{"/src/assets", "/build/assets"};
    struct Case {
        fs::path executable;
        std::vector<fs::path> roots;
    };
    // Only folders are created, not the executables. The path with ".." must give the same root as
    // the plain one, and an empty path gives the build list.
    for (const Case& c : {Case{dir / "usr/bin/ostral", {dir / "usr/share/ostral/assets"}},
                          Case{dir / "build/bin/ostral", build},  // no share/ beside it
                          Case{dir / "usr/bin/../bin/ostral", {dir / "usr/share/ostral/assets"}}, Case{"", build}}) {
        EXPECT_EQ(engine::AssetFolders::find("ostral", build, c.executable), c.roots) << c.executable;
    }
    // Another package's folder is not this one's.
    EXPECT_EQ(engine::AssetFolders::find("other", build, dir / "usr/bin/other"), build);
}

TEST(AssetFoldersTest, TheRunningExecutableIsThisTestProgram) {
    fs::path exe = engine::AssetFolders::runningExecutable();
    ASSERT_FALSE(exe.empty());
    EXPECT_TRUE(exe.is_absolute());
    EXPECT_TRUE(fs::is_regular_file(exe));
    // Tied to the test binary's file name, so renaming that binary means changing this.
    EXPECT_EQ(exe.filename(), "engine_tests");
}

}  // namespace
