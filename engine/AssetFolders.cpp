/*
 * Picks asset folders by looking for an installed layout around the executable, falling back to
 * the build's folders.
 */
#include "engine/AssetFolders.h"

#include <system_error>

namespace engine {

std::vector<std::filesystem::path> AssetFolders::find(std::string_view package,
                                                      std::vector<std::filesystem::path> buildFolders,
                                                      const std::filesystem::path& executable) {
    if (executable.has_parent_path()) {
        // /usr/bin/game with package "game" gives /usr/share/game/assets.
        auto installed = executable.parent_path().parent_path() / "share" / package / "assets";
        std::error_code ec;
        // With the error code, an unreadable path counts as not installed instead of throwing.
        if (std::filesystem::is_directory(installed, ec)) return {installed.lexically_normal()};
    }
    return buildFolders;
}

std::filesystem::path AssetFolders::runningExecutable() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
}

}  // namespace engine
