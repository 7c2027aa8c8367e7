#include "engine/AnimationComponents.h"

#include "engine/AnimationLibrary.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Templates.h"

namespace engine {

void registerAnimationComponents(ComponentRegistry& registry) {
    registry.add<Animator>("Animator", [](Animator& animator, const FieldReader& f) {
        float speed = 1.0f;
        f.read("speed", speed);
        animator.setSpeed(speed);
        std::string culling = "alwaysAnimate";
        f.read("cullingMode", culling);
        if (culling == "cullUpdateTransforms")
            animator.setCullingMode(AnimatorCullingMode::CullUpdateTransforms);
        else if (culling != "alwaysAnimate")
            f.fail("cullingMode", "expected \"alwaysAnimate\" or \"cullUpdateTransforms\"");
        auto it = f.raw().find("controller");
        if (it == f.raw().end() || it->is_null()) return;
        if (!it->is_string() && !it->is_object()) f.fail("controller", "expected a data-asset path or a controller object");
        try {
            auto& library = AnimationLibrary::of(f.object().scene().engine());
            animator.setController(library.controller(*it, ""));
        } catch (const EngineError& e) {
            f.fail("controller", e.what());
        }
    });
}

}  // namespace engine
