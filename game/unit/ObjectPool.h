#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <unordered_map>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace Com::Quenby::Ostral {
class StageCtrl;
}
namespace Com::Quenby::Ostral::Interface {
class IPool;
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
    // A pooled object with its IPool component, looked up when it was made:
    // an object's components are only ever added, at the end, so the first
    // one found stays the first. None found is looked for again each time.
    struct Pooled {
        engine::GameObject* object;
        Interface::IPool* pooled;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    // The same objects by template name, each list in creation order, so a
    // hand-out or a count looks only at its own template.
    std::unordered_map<std::string, std::vector<Pooled>, NameHash, std::equal_to<>> byName_;
    StageCtrl* stageCtrl_ = nullptr;
};

}  // namespace Com::Quenby::Ostral::Common
