#pragma once

namespace engine {

class ComponentRegistry;

// Registers the presentation components templates may name, with their JSON
// fields:
//   "SpriteRenderer": sprite (name), palette, color [r,g,b,a], flipX, sortingOrder, enabled
//   "TextLabel":      text, fontSize (world units), color, alignment ("left"/"center"/"right"),
//                     maxWidth, sortingOrder, enabled
//   "AudioSource":    clip (name), volume, loop, playOnAwake, enabled
void registerRenderComponents(ComponentRegistry& registry);

}  // namespace engine
