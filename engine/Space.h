#pragma once

namespace engine {

// The coordinates a movement is given in: the object's own local position
// (relative to its parent) or its world position.
enum class Space { World, Local };

}  // namespace engine
