#pragma once

namespace engine {

class ComponentRegistry;

// Registers every component type the engine itself offers to templates.
void registerBuiltinComponents(ComponentRegistry& registry);

}  // namespace engine
