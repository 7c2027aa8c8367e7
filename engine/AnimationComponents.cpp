/*
 * Lets templates create an Animator in two steps: one function reads and checks the JSON fields
 * into a Fields value, and a second copies that value onto an animator. The controller is fetched
 * in the first step through the engine's AnimationLibrary, so a bad definition fails while the
 * template is read, before an animator is touched.
 */
#include "engine/AnimationComponents.h"

#include "engine/AnimationLibrary.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Templates.h"

namespace engine {

void registerAnimationComponents(ComponentRegistry& registry) {
    // Fields are read once per template: the controller comes from the
    // library, which keeps it for good, so every copy shares the same one.
    struct Fields {
        float speed = 1.0f;
        bool cullUpdateTransforms = false;
        std::shared_ptr<const AnimatorController> controller;
    };
    registry.addPrepared<Animator>(
        "Animator",
        [](const FieldReader& f) {
            Fields v;
            f.read("speed", v.speed);
            std::string culling = "alwaysAnimate";
            f.read("cullingMode", culling);
            if (culling == "cullUpdateTransforms")
                v.cullUpdateTransforms = true;
            else if (culling != "alwaysAnimate")
                f.fail("cullingMode", "expected \"alwaysAnimate\" or \"cullUpdateTransforms\"");
            // Looked up in the raw JSON because the value may be text or an object. Absent and
            // null both leave the pointer empty, and setController is then not called.
            auto it = f.raw().find("controller");
            if (it == f.raw().end() || it->is_null()) return v;
            if (!it->is_string() && !it->is_object())
                f.fail("controller", "expected a data-asset path or a controller object");
            // The library gets an empty source name, so an inline error starts at its JSON path,
            // as in "states[0].name: missing", and f.fail ties it to this field.
            try {
                auto& library = AnimationLibrary::of(f.object().scene().engine());
                v.controller = library.controller(*it, "");
            } catch (const EngineError& e) {
                f.fail("controller", e.what());
            }
            return v;
        },
        [](Animator& animator, const Fields& v) {
            animator.setSpeed(v.speed);
            if (v.cullUpdateTransforms) animator.setCullingMode(AnimatorCullingMode::CullUpdateTransforms);
            if (v.controller) animator.setController(v.controller);
        });
}

}  // namespace engine
