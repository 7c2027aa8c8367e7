#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace Com::Quenby::Ostral {
class StageCtrl;
}

namespace Com::Quenby::Ostral::Common {

// The only place battle objects are made. Hands out an object by template
// name, reusing the first released one of that template (creation order)
// before making a new copy; never destroys anything while the battle lasts.
// An object is free when its own active flag is off.
class ObjectPool : public engine::Component {
public:
    void createObjectPool(StageCtrl* stageCtrl);

    // An active object of that template; throws engine::TemplateError naming
    // "Prefabs/" + templateName when no such template exists.
    engine::GameObject* getNewObject(std::string_view templateName);
    // Active objects of that template carrying that tag.
    std::int32_t CountUnit(std::string_view templateName, std::string_view tag) const;

    // Every object made during this battle, in the order made.
    const std::vector<engine::GameObject*>& poolObjectList() const { return poolObjectList_; }
    StageCtrl* stageCtrl() const { return stageCtrl_; }

private:
    std::vector<engine::GameObject*> poolObjectList_;
    // The same objects by template name, each list in creation order, so a
    // hand-out or a count looks only at its own template.
    std::map<std::string, std::vector<engine::GameObject*>, std::less<>> byName_;
    StageCtrl* stageCtrl_ = nullptr;
};

}  // namespace Com::Quenby::Ostral::Common
