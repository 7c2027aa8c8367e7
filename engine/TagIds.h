#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Engine;

// Small numbers for tag texts, one table per engine: every object carries
// the number of its tag (GameObject::tagId), so a test of a tag against a
// text known in advance is one integer compare. A number once given stays
// with its text for the engine's life (the table only grows, by one entry
// per distinct tag text ever set); 0 is "Untagged", the tag every object
// starts with.
class TagIds {
public:
    static constexpr std::uint32_t kUntagged = 0;

    TagIds();
    // The engine's table, made on first use.
    static TagIds& of(Engine& engine);
    // The number of `tag`, given now when it has none yet.
    std::uint32_t idOf(std::string_view tag);

private:
    std::map<std::string, std::uint32_t, std::less<>> ids_;
};

}  // namespace engine
