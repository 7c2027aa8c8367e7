#pragma once

namespace engine {

class ComponentRegistry;

// Registers the template-readable components of colliders, bodies,
// particles, cameras and pointer targets:
//   "CircleCollider2D" {isTrigger, enabled, offset [x, y], radius}
//   "BoxCollider2D"    {isTrigger, enabled, offset [x, y], size [w, h]}
//   "Rigidbody2D"      {gravityScale, velocity [x, y], isKinematic}
//   "ParticleSystem"   {duration, loop, playOnAwake, burstCount, rate, lifetime,
//                       startSpeed, direction, spread, gravity [x, y], startSize,
//                       endSize, startColor [r, g, b, a], endColor, maxParticles,
//                       worldSpace}
//   "Camera"           {orthographicSize, backgroundColor}
//   "UiRect"           {size [w, h], offset [x, y], space "world" | "screen"}
//   "TextField"        {text, maxLength}
void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
