#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {

// Where a program finds its read-only assets. Installed, the program is
// <prefix>/bin/<name> and its assets are <prefix>/share/<package>/assets, so
// an installation works wherever its prefix is (/usr, /usr/local, an
// unpacked package). Run from its build tree, the program uses the folders
// the build wrote, whose paths it was compiled with.
class AssetFolders {
public:
    // The resource roots in the order to add them (a root added later is
    // searched first): the installed folder when it exists beside
    // `executable`, else `buildFolders`.
    static std::vector<std::filesystem::path> find(std::string_view package,
                                                   std::vector<std::filesystem::path> buildFolders,
                                                   const std::filesystem::path& executable = runningExecutable());
    // This process's executable with its links resolved, or empty when the
    // system does not say.
    static std::filesystem::path runningExecutable();
};

}  // namespace engine
