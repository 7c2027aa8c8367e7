/*
 * Hands out battle objects by template name, switching on the first inactive copy or instantiating
 * another. Releasing an object means only switching it off; it stays in both lists.
 * createObjectPool has to run before the first hand-out, because the controller is passed to an
 * object once, when it is made.
 */
#include "game/unit/ObjectPool.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/unit/IPool.h"
#include "game/unit/OstralObject.h"

namespace Com::Quenby::Ostral::Common {

void ObjectPool::createObjectPool(StageCtrl* stageCtrl) { stageCtrl_ = stageCtrl; }

engine::GameObject* ObjectPool::getNewObject(std::string_view templateName) {
    const bool diagnose = templateName == "ArrowC";
    auto it = byName_.find(templateName);
    if (it != byName_.end()) {
        for (const Pooled& p : it->second) {
            if (p.object->activeSelf()) continue;
            // Copies: switching the object on may hand out (and make) more.
            engine::GameObject* o = p.object;
            Interface::IPool* pooled = p.pooled;
            if (diagnose) engine().log().debug("from Pool");
            // Switched on before Initialize, so a nested request made from there cannot be given
            // this same object.
            o->setActive(true);
            if (!pooled) pooled = o->getComponent<Interface::IPool>();
            if (pooled) pooled->Initialize();
            return o;
        }
    }
    if (diagnose) engine().log().debug("new Instantiate");
    // A missing template throws here, before either list has been changed.
    engine::GameObject& made = engine().templates().instantiate(scene(), templateName);
    made.setName(std::string(templateName));
    if (auto* obj = made.getComponent<Unit::OstralObject>()) obj->SetStageCtrl(stageCtrl_);
    poolObjectList_.push_back(&made);
    if (it == byName_.end()) it = byName_.emplace(std::string(templateName), std::vector<Pooled>{}).first;
    it->second.push_back({&made, made.getComponent<Interface::IPool>()});
    return &made;
}

// With three copies, one of them inactive and one carrying another tag, the count is 1; an unknown
// name gives 0.
std::int32_t ObjectPool::CountUnit(std::string_view templateName, std::string_view tag) const {
    auto it = byName_.find(templateName);
    if (it == byName_.end()) return 0;
    std::int32_t n = 0;
    for (const Pooled& p : it->second)
        if (p.object->activeSelf() && p.object->tag() == tag) ++n;
    return n;
}

}  // namespace Com::Quenby::Ostral::Common
