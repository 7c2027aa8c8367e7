#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "engine/GameObject.h"
#include "engine/JsonTypes.h"

namespace engine {

class Scene;
class Resources;

// Reads one component's fields from its JSON definition. An absent field
// keeps the component's own default; a field of the wrong type is a
// TemplateError naming the template, the object path and the field.
class FieldReader {
public:
    FieldReader(const nlohmann::json& fields, GameObject& root, GameObject& self, const std::string& where)
        : fields_(fields), root_(root), self_(self), where_(where) {}

    bool has(std::string_view key) const { return fields_.contains(key); }
    const nlohmann::json& raw() const { return fields_; }
    GameObject& object() const { return self_; }
    GameObject& templateRoot() const { return root_; }

    template <class T>
    void read(std::string_view key, T& out) const {
        auto it = fields_.find(key);
        if (it == fields_.end()) return;
        try {
            out = it->template get<T>();
        } catch (const nlohmann::json::exception& e) {
            fail(key, std::string("wrong type: ") + e.what());
        }
    }

    // A reference to an object of the template: a path of child names from
    // the template root ("" or "." is the root itself).
    void ref(std::string_view key, GameObject*& out) const {
        auto it = fields_.find(key);
        if (it == fields_.end() || it->is_null()) return;
        out = resolve(key, *it);
    }
    // A reference to a component on an object of the template.
    template <class C>
    void ref(std::string_view key, C*& out) const {
        auto it = fields_.find(key);
        if (it == fields_.end() || it->is_null()) return;
        GameObject* o = resolve(key, *it);
        out = o->getComponent<C>();
        if (!out) fail(key, "object '" + it->template get<std::string>() + "' has no component of the expected type");
    }
    template <class C>
    void refs(std::string_view key, std::vector<C*>& out) const {
        auto it = fields_.find(key);
        if (it == fields_.end() || it->is_null()) return;
        if (!it->is_array()) fail(key, "expected an array of object paths");
        out.clear();
        for (const auto& item : *it) {
            GameObject* o = resolve(key, item);
            if constexpr (std::is_same_v<C, GameObject>) {
                out.push_back(o);
            } else {
                C* c = o->getComponent<C>();
                if (!c) fail(key, "object '" + item.get<std::string>() + "' has no component of the expected type");
                out.push_back(c);
            }
        }
    }

    [[noreturn]] void fail(std::string_view key, const std::string& what) const {
        throw TemplateError(where_ + ": field '" + std::string(key) + "': " + what);
    }

private:
    GameObject* resolve(std::string_view key, const nlohmann::json& value) const;

    const nlohmann::json& fields_;
    GameObject& root_;
    GameObject& self_;
    const std::string& where_;
};

// Component types a template may name, with how each reads its fields.
class ComponentRegistry {
public:
    using Factory = std::function<Component&(GameObject&)>;
    using Reader = std::function<void(Component&, const FieldReader&)>;
    // A component's fields read once, ready to set up any number of new ones.
    using Prepared = std::shared_ptr<const void>;
    using Preparer = std::function<Prepared(const FieldReader&)>;
    using Applier = std::function<void(Component&, const void*)>;

    template <class T>
    void add(std::string typeName, std::function<void(T&, const FieldReader&)> read = {}) {
        Entry e;
        e.create = [](GameObject& o) -> Component& { return o.addComponent<T>(); };
        if (read) e.read = [read](Component& c, const FieldReader& f) { read(static_cast<T&>(c), f); };
        put(std::move(typeName), std::move(e));
    }

    // For a type whose fields name nothing inside the template (no ref/refs)
    // and whose new components all start alike: `prepare(reader)` reads the
    // fields into a value, `apply(component, value)` sets up a new component
    // from it. A named template then reads such a component's fields once and
    // sets every later copy from that value; building from JSON does both
    // steps each time.
    template <class T, class Prepare, class Apply>
    void addPrepared(std::string typeName, Prepare prepare, Apply apply) {
        using Value = std::decay_t<std::invoke_result_t<Prepare&, const FieldReader&>>;
        Entry e;
        e.create = [](GameObject& o) -> Component& { return o.addComponent<T>(); };
        e.read = [prepare, apply](Component& c, const FieldReader& f) { apply(static_cast<T&>(c), prepare(f)); };
        e.prepare = [prepare](const FieldReader& f) -> Prepared { return std::make_shared<const Value>(prepare(f)); };
        e.apply = [apply](Component& c, const void* v) { apply(static_cast<T&>(c), *static_cast<const Value*>(v)); };
        put(std::move(typeName), std::move(e));
    }
    bool has(std::string_view typeName) const { return entries_.find(typeName) != entries_.end(); }

private:
    friend class Templates;
    struct Entry {
        Factory create;
        Reader read;
        Preparer prepare;  // with apply, for prepared types
        Applier apply;
        std::uint64_t revision = 0;  // tells a replaced entry from the one it replaced
    };
    void put(std::string typeName, Entry e) {
        e.revision = ++revision_;
        entries_[std::move(typeName)] = std::move(e);
    }
    std::map<std::string, Entry, std::less<>> entries_;
    std::uint64_t revision_ = 0;
};

// Builds object hierarchies from template definitions ("Prefabs/" + name).
//
// A definition is an object: {"name", "tag", "active", "position", "scale",
// "rotation", "components": [{"type": "...", <fields>}], "children": [...]}.
// Every member is optional except a component's "type". Fields are read after
// the whole hierarchy exists, so references may point anywhere in it; then
// every new component is awoken and enabled.
class Templates {
public:
    Templates(Resources& resources, ComponentRegistry& registry) : resources_(resources), registry_(registry) {}

    static constexpr std::string_view kFolder = "Prefabs/";

    GameObject& instantiate(Scene& scene, std::string_view name, GameObject* parent = nullptr);
    GameObject& instantiate(Scene& scene, const nlohmann::json& definition, std::string_view source,
                            GameObject* parent = nullptr);
    bool exists(std::string_view name) const;

private:
    struct Pending {
        Component* component;
        const nlohmann::json* fields;
        ComponentRegistry::Reader* reader;
        std::string where;
    };
    // A named template read once into the steps its definition asks for, in
    // the order building it from the JSON takes them: the same objects,
    // values, components and field reads, without walking the JSON again.
    struct PlanComponent {
        ComponentRegistry::Entry* entry;  // map nodes stay put; a type added again replaces the entry in place
        const nlohmann::json* fields;     // inside the definition Resources keeps for good
        std::string where;
        // A prepared type's fields, read on the first build from this plan.
        // Made again when the entry was replaced since (another revision).
        mutable ComponentRegistry::Prepared prepared;
        mutable std::uint64_t preparedRevision = 0;
    };
    struct PlanObject {
        std::string name;
        std::optional<std::string> tag;
        std::optional<Vec3> position, scale;
        std::optional<float> rotation;
        std::optional<bool> active;
        std::vector<PlanComponent> components;
        std::vector<PlanObject> children;
        std::size_t componentCount = 0;  // in the whole hierarchy: one allocation of the steps per build
    };
    struct PlanStep {
        Component* component;
        const PlanComponent* plan;
    };
    GameObject& build(Scene& scene, const nlohmann::json& def, GameObject* parent, const std::string& path,
                      std::string_view source, std::vector<Pending>& pending, GameObject*& root);
    // Null when the definition is malformed: the JSON path then reports it.
    std::optional<PlanObject> compile(const nlohmann::json& def, const std::string& path, std::string_view source);
    void build(Scene& scene, const PlanObject& plan, GameObject* parent, std::vector<PlanStep>& steps,
               GameObject*& root);
    GameObject& instantiate(Scene& scene, const PlanObject& plan, GameObject* parent);

    Resources& resources_;
    mutable std::string scratch_;  // "Prefabs/" + name, kept to spare an allocation per lookup
    ComponentRegistry& registry_;
    // Plans by template name. Nothing invalidates them: Resources never
    // drops or reloads a definition it has read, and registry entries stay
    // where they are. A template that does not compile gets no plan.
    std::map<std::string, PlanObject, std::less<>> plans_;
};

}  // namespace engine
