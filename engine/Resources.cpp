/*
 * Finds files by logical path in an ordered list of roots and loads them as raw bytes or parsed
 * JSON. Lookups go through locate(), which tries the roots in turn; bytes() adds the reading and
 * the errors, and json() builds on bytes() and keeps the parsed result. The cache is keyed by the
 * path without ".json", and a document that fails to parse is not stored, so the next call reads
 * it again.
 */
#include "engine/Resources.h"

#include <fstream>
#include <iterator>

#include "engine/Errors.h"

namespace engine {

namespace {
// Looks at whole path parts: "a/../b" is refused even though it stays inside the root, while
// "a..b" passes.
bool isSafe(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    std::filesystem::path p{std::string(path)};
    for (const auto& part : p)
        if (part == "..") return false;
    return !p.has_root_name();
}
}  // namespace

Resources::Resources(std::filesystem::path root) {
    if (!root.empty()) roots_.push_back(std::move(root));
}

// Goes in front, so of several added roots the latest is searched first.
void Resources::addRoot(std::filesystem::path root) { roots_.insert(roots_.begin(), std::move(root)); }

std::filesystem::path Resources::locate(std::string_view path) const {
    if (!isSafe(path)) return {};
    for (const auto& r : roots_) {
        auto p = r / std::string(path);
        // With an error code the check does not throw; a root that cannot be examined counts as a
        // miss and the next is tried.
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

bool Resources::exists(std::string_view path) const { return !locate(path).empty(); }

std::vector<std::uint8_t> Resources::bytes(std::string_view path) const {
    // locate() returns an empty path for a bad path and a missing file alike; checking here keeps
    // the two messages apart.
    if (!isSafe(path)) throw ResourceError("resource '" + std::string(path) + "': not a valid resource path");
    auto file = locate(path);
    if (file.empty()) throw ResourceError("resource '" + std::string(path) + "': not found");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ResourceError("resource '" + std::string(path) + "': cannot open " + file.string());
    // One read of the whole file rather than a copy byte by byte.
    std::vector<std::uint8_t> data;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        data.resize(static_cast<std::size_t>(size));
        in.read(reinterpret_cast<char*>(data.data()), size);
        // Cut to what was really read, in case the file ended before the measured size.
        data.resize(static_cast<std::size_t>(in.gcount()));
    } else if (size < 0) {  // not seekable: byte by byte after all
        in.clear();
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (in.bad()) throw ResourceError("resource '" + std::string(path) + "': read error on " + file.string());
    return data;
}

bool Resources::hasJson(std::string_view path) const {
    // Once loaded it is known to exist: no file-system lookup per template made.
    if (cache_.find(path) != cache_.end()) return true;
    return exists(std::string(path) + ".json");
}

const nlohmann::json& Resources::json(std::string_view path) {
    if (auto it = cache_.find(path); it != cache_.end()) return *it->second;
    std::string file = std::string(path) + ".json";
    auto data = bytes(file);
    // The final false turns parse exceptions off; malformed text gives a discarded value instead.
    auto parsed = std::make_unique<nlohmann::json>(nlohmann::json::parse(data.begin(), data.end(), nullptr, false));
    if (parsed->is_discarded()) {
        // Parse again with exceptions only to get the position of the fault.
        try {
            auto ignored = nlohmann::json::parse(data.begin(), data.end());
            (void)ignored;
        } catch (const nlohmann::json::parse_error& e) {
            throw ResourceError("data asset '" + file + "': malformed JSON: " + e.what());
        }
        throw ResourceError("data asset '" + file + "': malformed JSON");
    }
    // Taken before the pointer moves into the map; the document stays where it is on the heap, so
    // the reference holds as the cache grows.
    auto& ref = *parsed;
    cache_.emplace(std::string(path), std::move(parsed));
    return ref;
}

}  // namespace engine
