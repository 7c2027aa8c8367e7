/*
 * Turns template definitions into live objects in two phases: first the whole hierarchy with its
 * components, then the component fields, which may refer to any object in it. A named template is
 * compiled on first use into a plan that later calls replay; a definition passed in directly, or
 * one that does not compile, is built straight from its JSON, the route that raises the detailed
 * errors. Both routes run inside assemble(), which holds the scene's lifecycle and cleans up on
 * failure.
 */
#include "engine/Templates.h"

#include "engine/Resources.h"
#include "engine/Scene.h"

namespace engine {

namespace {

// Runs `make` (which builds a hierarchy, setting its root, and reads the
// fields) with the scene's lifecycle held, so the new components are awoken
// and enabled only afterwards. Nothing partial survives a failure: the
// half-built hierarchy goes away with the frame and is never awoken.
template <class Make>
GameObject& assemble(Scene& scene, Make&& make) {
    scene.suspendLifecycle();
    GameObject* root = nullptr;
    try {
        make(root);
    } catch (...) {
        // Has to come before the resume, while the new components are still held back. root is
        // null when the failure came before the first object was made.
        if (root) scene.destroy(*root);
        scene.resumeLifecycle();
        throw;
    }
    scene.resumeLifecycle();
    // root is set by now: build() either creates the top object first or throws.
    return *root;
}

}  // namespace

GameObject* FieldReader::resolve(std::string_view key, const nlohmann::json& value) const {
    if (!value.is_string()) fail(key, "expected an object path (text)");
    const auto& path = value.get_ref<const std::string&>();
    // The search starts at the template root, whichever object holds the component, so a path
    // means the same throughout the template.
    GameObject* o = root_.find(path);
    if (!o) fail(key, "no object at path '" + path + "'");
    return o;
}

bool Templates::exists(std::string_view name) const {
    scratch_.assign(kFolder).append(name);
    return resources_.hasJson(scratch_);
}

GameObject& Templates::instantiate(Scene& scene, std::string_view name, GameObject* parent) {
    if (auto it = plans_.find(name); it != plans_.end()) return instantiate(scene, it->second, parent);
    std::string path = std::string(kFolder) + std::string(name);
    if (!resources_.hasJson(path)) throw TemplateError("template '" + path + "': not found");
    const nlohmann::json* def;
    try {
        def = &resources_.json(path);
    } catch (const ResourceError& e) {
        // Rethrown as TemplateError so that a definition that cannot be loaded reaches the caller
        // as the same type as a missing one.
        throw TemplateError("template '" + path + "': " + e.what());
    }
    // A failed compile is not remembered: the call falls through to the JSON route, and the next
    // call tries again. A template naming a type that is registered later can therefore still get
    // its plan.
    if (std::optional<PlanObject> plan = compile(*def, "", path)) {
        auto it = plans_.emplace(std::string(name), std::move(*plan)).first;
        return instantiate(scene, it->second, parent);
    }
    return instantiate(scene, *def, path, parent);
}

std::optional<Templates::PlanObject> Templates::compile(const nlohmann::json& def, const std::string& path,
                                                        std::string_view source) {
    // Reads the definition as build() does; whatever build() would reject
    // makes no plan.
    try {
        // Nothing is created in the scene while compiling, so giving up at any point leaves
        // nothing to undo.
        if (!def.is_object()) return std::nullopt;
        PlanObject plan;
        plan.name = def.value("name", std::string("GameObject"));
        if (def.contains("tag")) plan.tag = def.at("tag").get<std::string>();
        if (def.contains("position")) plan.position = def.at("position").get<Vec3>();
        if (def.contains("scale")) plan.scale = def.at("scale").get<Vec3>();
        if (def.contains("rotation")) plan.rotation = def.at("rotation").get<float>();
        if (def.contains("active")) plan.active = def.at("active").get<bool>();
        const std::string where = std::string(source) + " at '" + (path.empty() ? std::string("/") : path) + "'";
        if (auto it = def.find("components"); it != def.end()) {
            if (!it->is_array()) return std::nullopt;
            for (const auto& cdef : *it) {
                if (!cdef.is_object() || !cdef.contains("type") || !cdef.at("type").is_string()) return std::nullopt;
                const auto& type = cdef.at("type").get_ref<const std::string&>();
                auto entry = registry_.entries_.find(type);
                if (entry == registry_.entries_.end()) return std::nullopt;
                // The location text is made once here and reused by each build, for example
                // "Prefabs/Tank at 'Body' component Gun". Revision 0 matches no registered entry,
                // since put() numbers them from 1.
                plan.components.push_back({&entry->second, &cdef, where + " component " + type, nullptr, 0});
            }
        }
        if (auto it = def.find("children"); it != def.end()) {
            if (!it->is_array()) return std::nullopt;
            for (const auto& child : *it) {
                std::string childName = child.is_object() ? child.value("name", std::string("GameObject")) : "?";
                // The root's own name is left out of paths: a child "Arm" of the root's child
                // "Body" gets "Body/Arm", the form that references use too.
                std::optional<PlanObject> made =
                    compile(child, path.empty() ? childName : path + "/" + childName, source);
                if (!made) return std::nullopt;
                plan.componentCount += made->componentCount;
                plan.children.push_back(std::move(*made));
            }
        }
        // Own components plus those already summed from the children: 2 here and children with 1
        // and 3 make 6.
        plan.componentCount += plan.components.size();
        return plan;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

GameObject& Templates::instantiate(Scene& scene, const PlanObject& plan, GameObject* parent) {
    std::vector<PlanStep> steps;
    steps.reserve(plan.componentCount);
    return assemble(scene, [&](GameObject*& root) {
        build(scene, plan, parent, steps, root);
        // Steps run in the order build() recorded them: an object's components first, then each
        // child's subtree.
        for (const PlanStep& s : steps) {
            const ComponentRegistry::Entry& entry = *s.plan->entry;
            if (entry.apply) {
                // Fields are read on the first build and again only after the type was registered
                // anew, since a value made by the old preparer may not suit the new applier.
                if (!s.plan->prepared || s.plan->preparedRevision != entry.revision) {
                    FieldReader reader(*s.plan->fields, *root, s.component->gameObject(), s.plan->where);
                    s.plan->prepared = entry.prepare(reader);
                    s.plan->preparedRevision = entry.revision;
                }
                entry.apply(*s.component, s.plan->prepared.get());
            } else if (entry.read) {
                // Types without a prepared value are read afresh for each copy, because their
                // references must point into the hierarchy just built.
                FieldReader reader(*s.plan->fields, *root, s.component->gameObject(), s.plan->where);
                entry.read(*s.component, reader);
            }
        }
    });
}

void Templates::build(Scene& scene, const PlanObject& plan, GameObject* parent, std::vector<PlanStep>& steps,
                      GameObject*& root) {
    GameObject& o = scene.createObject(plan.name, parent);
    // Only the outermost call finds root null. Setting it straight after creation lets assemble()
    // remove the object if a later step throws.
    if (!root) root = &o;
    // Members absent from the definition are skipped, so the object keeps its own defaults.
    if (plan.tag) o.setTag(*plan.tag);
    if (plan.position) o.setLocalPosition(*plan.position);
    if (plan.scale) o.setLocalScale(*plan.scale);
    if (plan.rotation) o.setLocalRotation(*plan.rotation);
    if (plan.active) o.setActive(*plan.active);
    for (const PlanComponent& c : plan.components) steps.push_back({&c.entry->create(o), &c});
    for (const PlanObject& child : plan.children) build(scene, child, &o, steps, root);
}

GameObject& Templates::instantiate(Scene& scene, const nlohmann::json& def, std::string_view source,
                                   GameObject* parent) {
    std::vector<Pending> pending;
    return assemble(scene, [&](GameObject*& root) {
        build(scene, def, parent, "", source, pending, root);
        for (auto& p : pending) {
            // The reader is an empty function for a type registered without one; such a component
            // keeps its defaults.
            if (p.reader && *p.reader) {
                FieldReader reader(*p.fields, *root, p.component->gameObject(), p.where);
                (*p.reader)(*p.component, reader);
            }
        }
    });
}

GameObject& Templates::build(Scene& scene, const nlohmann::json& def, GameObject* parent, const std::string& path,
                             std::string_view source, std::vector<Pending>& pending, GameObject*& root) {
    std::string where = std::string(source) + " at '" + (path.empty() ? std::string("/") : path) + "'";
    if (!def.is_object()) throw TemplateError(where + ": an object definition must be a JSON object");
    // Declared outside the try block so the object stays reachable for the components and children
    // below.
    GameObject* made = nullptr;
    try {
        std::string name = def.value("name", std::string("GameObject"));
        GameObject& o = scene.createObject(name, parent);
        made = &o;
        if (!root) root = made;
        if (def.contains("tag")) o.setTag(def.at("tag").get<std::string>());
        if (def.contains("position")) o.setLocalPosition(def.at("position").get<Vec3>());
        if (def.contains("scale")) o.setLocalScale(def.at("scale").get<Vec3>());
        if (def.contains("rotation")) o.setLocalRotation(def.at("rotation").get<float>());
        if (def.contains("active")) o.setActive(def.at("active").get<bool>());
    } catch (const nlohmann::json::exception& e) {
        throw TemplateError(where + ": " + e.what());
    }
    GameObject& o = *made;
    try {
        if (auto it = def.find("components"); it != def.end()) {
            if (!it->is_array()) throw TemplateError(where + ": 'components' must be an array");
            for (const auto& cdef : *it) {
                if (!cdef.is_object() || !cdef.contains("type") || !cdef.at("type").is_string())
                    throw TemplateError(where + ": every component needs a text 'type'");
                const auto& type = cdef.at("type").get_ref<const std::string&>();
                auto entry = registry_.entries_.find(type);
                if (entry == registry_.entries_.end())
                    throw TemplateError(where + ": unknown component type '" + type + "'");
                Component& c = entry->second.create(o);
                // Only noted here, because a field may refer to an object that comes later in the
                // definition. The entry points into `def`, which has to outlive the whole build.
                pending.push_back({&c, &cdef, &entry->second.read, where + " component " + type});
            }
        }
        if (auto it = def.find("children"); it != def.end()) {
            if (!it->is_array()) throw TemplateError(where + ": 'children' must be an array");
            for (const auto& child : *it) {
                // The "?" only fills the path: the nested call rejects a child that is not an
                // object, and the message then shows where it sat.
                std::string childName = child.is_object() ? child.value("name", std::string("GameObject")) : "?";
                build(scene, child, &o, path.empty() ? childName : path + "/" + childName, source, pending, root);
            }
        }
    } catch (const nlohmann::json::exception& e) {
        throw TemplateError(where + ": " + e.what());
    }
    return o;
}

}  // namespace engine
