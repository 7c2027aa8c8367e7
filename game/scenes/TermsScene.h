#pragma once

namespace engine {
class Scene;
}

namespace Com::Quenby::Ostral {

// Builds the scene "Terms": the terms of service, accept, decline and the
// privacy policy link.
void BuildTerms(engine::Scene& scene);

}  // namespace Com::Quenby::Ostral
