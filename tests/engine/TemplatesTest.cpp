/*
 * Builds object hierarchies from JSON definitions and compares them with what the JSON asks for.
 * The fixture registers component types, each with an optional reader that copies JSON fields into
 * the component, and points the resources at a temporary directory. A test then writes a
 * definition under Prefabs and instantiates it by bare name, or passes the JSON directly. Types
 * must be registered and the file written before the call that instantiates them. The later tests
 * compare the two routes, count how often fields are read, and check that a failed build throws
 * and leaves the scene as it was.
 */
#include <fstream>

#include "engine/Templates.h"
#include "support/EngineFixture.h"

using engine::Component;
using engine::GameObject;
using nlohmann::json;

namespace {

class Mover : public Component {
public:
    float speed = 1.5f;  // default kept when the field is absent
    int count = 0;
    std::string label = "none";
    engine::Vec3 aim;
    GameObject* target = nullptr;
    Mover* peer = nullptr;
    std::vector<GameObject*> parts;
    // Set in awake when speed or count already differs from its default, so it proves the read
    // order only for a prefab that changes one of the two.
    bool awokeWithFields = false;
    void awake() override { awokeWithFields = speed != 1.5f || count != 0; }
};

class Marker : public Component {};

class TemplatesTest : public testsupport::EngineTest {
protected:
    // The root is the temporary directory itself, so the name "unit" is found at Prefabs/unit.json
    // below it. The Prefabs directory must be made here because an ofstream does not create
    // directories.
    TemplatesTest() {
        auto& reg = engine_.components();
        reg.add<Mover>("Mover", [](Mover& m, const engine::FieldReader& f) {
            f.read("speed", m.speed);
            f.read("count", m.count);
            f.read("label", m.label);
            f.read("aim", m.aim);
            f.ref("target", m.target);
            f.ref("peer", m.peer);
            f.refs("parts", m.parts);
        });
        // Registered without a reader: the type has no fields to fill and only its presence can be
        // tested.
        reg.add<Marker>("Marker");
        engine_.resources().addRoot(dir_.path());
        std::filesystem::create_directories(dir_ / "Prefabs");
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete before a test instantiates it.
    void writePrefab(const std::string& name, const json& j) {
        std::ofstream(dir_ / ("Prefabs/" + name + ".json")) << j.dump(2);
    }
    testsupport::TempDir dir_;
};

// The Mover sits on the root, so its path "Body/Arm" leads down two levels and the empty path in
// "parts" gives the root itself. "aim" has two numbers to show that a missing z becomes 0, and the
// Body's own Mover has no fields to show the defaults.
const json kUnit = R"({
  "name": "unit", "tag": "ally", "position": [1, 2, 0.5], "scale": [-1, 1, 1],
  "components": [{"type": "Mover", "speed": 3.25, "count": 4, "label": "go", "aim": [7, 8],
                   "target": "Body/Arm", "peer": "Body", "parts": ["Body", "Body/Arm", ""]}],
  "children": [
    {"name": "Body", "components": [{"type": "Mover"}, {"type": "Marker"}],
     "children": [{"name": "Arm", "active": false}]}
  ]
})"_json;

TEST_F(TemplatesTest, InstantiatesHierarchyFieldsAndReferences) {
    writePrefab("unit", kUnit);
    GameObject& u = engine_.templates().instantiate(scene(), "unit");
    EXPECT_EQ(u.name(), "unit");
    EXPECT_EQ(u.tag(), "ally");
    EXPECT_EQ(u.localPosition(), (engine::Vec3{1, 2, 0.5f}));
    EXPECT_EQ(u.localScale().x, -1.0f);
    auto* m = u.getComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->speed, 3.25f);
    EXPECT_EQ(m->count, 4);
    EXPECT_EQ(m->label, "go");
    EXPECT_EQ(m->aim, (engine::Vec3{7, 8, 0}));
    EXPECT_TRUE(m->awokeWithFields);  // fields are read before awake
    GameObject* body = u.find("Body");
    ASSERT_NE(body, nullptr);
    // The root's component refers to objects below it, so its references can only be bound once
    // the children exist.
    EXPECT_EQ(m->target, u.find("Body/Arm"));
    EXPECT_FALSE(m->target->activeSelf());
    // The path names just an object; the component to look for on it follows from the pointer's
    // type, here Mover.
    EXPECT_EQ(m->peer, body->getComponent<Mover>());
    EXPECT_EQ(m->parts, (std::vector<GameObject*>{body, u.find("Body/Arm"), &u}));
    // Absent fields keep the component's defaults.
    EXPECT_FLOAT_EQ(body->getComponent<Mover>()->speed, 1.5f);
    EXPECT_NE(body->getComponent<Marker>(), nullptr);

    // Every instance is a fresh hierarchy.
    GameObject& u2 = engine_.templates().instantiate(scene(), "unit");
    EXPECT_NE(&u2, &u);
    // The reference must lead to the Arm of the second copy. One kept from the first build would
    // still point into the first hierarchy.
    EXPECT_EQ(u2.getComponent<Mover>()->target, u2.find("Body/Arm"));
}

// Records the lifecycle calls of every Probe, in order.
struct ProbeLog {
    std::vector<std::string> calls;
};

// Reports its lifecycle calls to a log shared by all probes of a test, so the order can be
// compared across objects and not just within one.
class Probe : public Component {
public:
    // Null until the registered reader sets it; note() records nothing before that.
    ProbeLog* log = nullptr;
    float speed = 0;
    GameObject* target = nullptr;
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }

private:
    // An entry reads like "root awake 1.000000". With the speed in it, a callback that ran before
    // the fields were read would show 0.000000 and break the comparison.
    void note(const char* what) {
        if (log) log->calls.push_back(gameObject().name() + " " + what + " " + std::to_string(speed));
    }
};

// A type registered with prepared fields: plain values, no references.
struct Tuning {
    float gain = 1.0f;
    std::string mode = "off";
};

class Tuned : public Component {
public:
    Tuning tuning;
};

// Sees no component, only the fields, so its result can be kept and applied to many instances. An
// absent field leaves the Tuning default: gain 1 and mode "off".
Tuning readTuning(const engine::FieldReader& f) {
    Tuning t;
    f.read("gain", t.gain);
    f.read("mode", t.mode);
    return t;
}

void applyTuning(Tuned& c, const Tuning& t) { c.tuning = t; }

TEST_F(TemplatesTest, ANamedTemplateBuildsWhatItsDefinitionBuilds) {
    // The named path reads a template once and builds later instances from
    // what it read; building straight from the JSON must give the same
    // objects, values, components, references and lifecycle order.
    ProbeLog log;
    // The reader logs its own entry too, which places each read among the awake, enable and start
    // calls. Probes keep the address of the local log, so it has to outlive the frames that run
    // them.
    engine_.components().add<Probe>("Probe", [&log](Probe& p, const engine::FieldReader& f) {
        p.log = &log;
        f.read("speed", p.speed);
        f.ref("target", p.target);
        log.calls.push_back(p.gameObject().name() + " read");
    });
    engine_.components().addPrepared<Tuned>("Tuned", readTuning, applyTuning);
    // Mixes the cases where two build routes could drift apart: a path down to a grandchild, an
    // empty path, an inactive branch, a scale of two numbers, and a child with neither a name nor
    // component fields.
    const json def = R"({
      "name": "root", "tag": "t", "rotation": 30, "scale": [2, 3],
      "components": [{"type": "Probe", "speed": 1, "target": "a/b"}, {"type": "Marker"}],
      "children": [
        {"name": "a", "position": [1, 2, 3], "active": false,
         "components": [{"type": "Probe", "speed": 2, "target": ""}, {"type": "Tuned", "gain": 4, "mode": "on"}],
         "children": [{"name": "b", "components": [{"type": "Probe", "speed": 3}]}]},
        {"components": [{"type": "Probe"}, {"type": "Tuned"}]}
      ]
    })"_json;
    writePrefab("probe", def);

    struct Built {
        std::vector<std::string> calls;
        std::vector<std::string> shape;
    };
    // Turns a hierarchy into one text line per object. Targets are written by name because their
    // addresses differ between builds, while typeid names can be compared within one run of the
    // program.
    auto describe = [](GameObject& root) {
        std::vector<std::string> out;
        std::vector<GameObject*> todo{&root};
        while (!todo.empty()) {
            GameObject* o = todo.back();
            todo.pop_back();
            std::string line = o->name() + " " + o->tag() + " " + std::to_string(o->activeSelf()) + " " +
                               std::to_string(o->localPosition().x) + "," + std::to_string(o->localPosition().y) + "," +
                               std::to_string(o->localPosition().z) + " " + std::to_string(o->localScale().x) + "," +
                               std::to_string(o->localScale().y) + " " + std::to_string(o->localRotation());
            for (const auto& c : o->components()) {
                line += std::string(" ") + typeid(*c).name();
                if (auto* p = dynamic_cast<Probe*>(c.get()))
                    line += "(" + std::to_string(p->speed) + "->" + (p->target ? p->target->name() : "-") + ")";
                if (auto* t = dynamic_cast<Tuned*>(c.get()))
                    line += "(" + std::to_string(t->tuning.gain) + " " + t->tuning.mode + ")";
            }
            out.push_back(line);
            // The list is used as a stack, so the children go on in reverse for the first child to
            // come off first. For this definition the lines come out as root, a, b, then the
            // unnamed child.
            for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) todo.push_back(*it);
        }
        return out;
    };
    // Clearing the log first keeps the entries of earlier runs out of this one. The frame comes
    // before the log is copied, so callbacks made during that frame are compared as well.
    auto run = [&](bool named) {
        log.calls.clear();
        GameObject& root = named ? engine_.templates().instantiate(scene(), "probe")
                                 : engine_.templates().instantiate(scene(), def, "Prefabs/probe");
        frames(1);
        return Built{log.calls, describe(root)};
    };
    const Built fromJson = run(false);
    const Built first = run(true);   // reads the template
    const Built second = run(true);  // from what was read
    // Two empty logs would compare equal, so the reference run must have recorded something.
    ASSERT_FALSE(fromJson.calls.empty());
    EXPECT_EQ(fromJson.shape.size(), 4u);
    for (const Built* b : {&first, &second}) {
        EXPECT_EQ(b->calls, fromJson.calls);
        EXPECT_EQ(b->shape, fromJson.shape);
    }
}

TEST_F(TemplatesTest, PreparedFieldsAreReadOncePerTemplateAndAgainWhenTheTypeIsReplaced) {
    int prepares = 0;
    // Counts the calls and then reads as usual, so the values can be checked along with the number
    // of reads.
    auto counting = [&prepares](const engine::FieldReader& f) {
        ++prepares;
        return readTuning(f);
    };
    engine_.components().addPrepared<Tuned>("Tuned", counting, applyTuning);
    const json def = R"({"name": "r", "components": [{"type": "Tuned", "gain": 2.5, "mode": "on"}],
                         "children": [{"name": "c", "components": [{"type": "Tuned"}]}]})"_json;
    writePrefab("tuned", def);
    // An empty path finds the root itself, so one helper serves both the root and its child.
    auto tuning = [](GameObject& root, std::string_view path) {
        const Tuning& t = root.find(path)->getComponent<Tuned>()->tuning;
        return std::to_string(t.gain) + " " + t.mode;
    };
    GameObject& fromJson = engine_.templates().instantiate(scene(), def, "Prefabs/tuned");
    EXPECT_EQ(prepares, 2);  // the JSON path reads every time
    GameObject& first = engine_.templates().instantiate(scene(), "tuned");
    GameObject& second = engine_.templates().instantiate(scene(), "tuned");
    // The definition holds two Tuned components. The JSON build read both, giving 2; the first
    // named build read both again, giving 4; the second named build added nothing.
    EXPECT_EQ(prepares, 4);  // once per component of the template, not per copy
    for (GameObject* o : {&fromJson, &first, &second}) {
        EXPECT_EQ(tuning(*o, ""), std::to_string(2.5f) + " on");
        EXPECT_EQ(tuning(*o, "c"), std::to_string(1.0f) + " off");
    }
    EXPECT_NE(first.getComponent<Tuned>(), second.getComponent<Tuned>());

    // Registering the type again replaces its reader for templates read before.
    engine_.components().addPrepared<Tuned>(
        "Tuned",
        [](const engine::FieldReader& f) {
            Tuning t = readTuning(f);
            // Set after the read, so it shows even where the JSON says "on" or nothing. The gains
            // stay 2.5 and 1, which shows that the new reader was given the same fields.
            t.mode = "replaced";
            return t;
        },
        applyTuning);
    GameObject& later = engine_.templates().instantiate(scene(), "tuned");
    EXPECT_EQ(tuning(later, ""), std::to_string(2.5f) + " replaced");
    EXPECT_EQ(tuning(later, "c"), std::to_string(1.0f) + " replaced");

    // A field of the wrong type fails on every build: nothing is kept from a failed read.
    writePrefab("badTuned", json{{"components", json::array({json{{"type", "Tuned"}, {"gain", "loud"}}})}});
    // The second pass is the point: had the failed read left a half-filled template behind, this
    // build could succeed or fail with another message.
    for (int i = 0; i < 2; ++i) {
        try {
            engine_.templates().instantiate(scene(), "badTuned");
            ADD_FAILURE() << "expected a TemplateError";
        } catch (const engine::TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find("field 'gain'"), std::string::npos) << e.what();
        }
    }
}

TEST_F(TemplatesTest, ErrorsNameThePathAndLeaveNothing) {
    struct Case {
        const char* what;
        json def;
        const char* expected;
    } cases[] = {
        {"unknown component", R"({"components": [{"type": "Nope"}]})"_json, "unknown component type 'Nope'"},
        {"missing type", R"({"components": [{"speed": 1}]})"_json, "needs a text 'type'"},
        {"wrong field type", R"({"components": [{"type": "Mover", "speed": "fast"}]})"_json, "field 'speed'"},
        {"bad reference", R"({"components": [{"type": "Mover", "target": "Nowhere"}]})"_json,
         "no object at path 'Nowhere'"},
        {"bad child", R"({"children": [{"name": "c", "position": "here"}]})"_json, "at 'c'"},
        {"bad position", R"({"position": [1]})"_json, "at '/'"},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own name, broken0 upwards, so a template read for one case cannot
        // answer for the next. The name must also appear in the message.
        std::string name = "broken" + std::to_string(i++);
        writePrefab(name, c.def);
        std::size_t before = scene().objectCount();
        try {
            engine_.templates().instantiate(scene(), name);
            ADD_FAILURE() << "no error";
        } catch (const engine::TemplateError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find("Prefabs/" + name), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
        }
        // Objects may be removed only when a frame runs, so one passes before the count is
        // compared.
        frames(1);
        EXPECT_EQ(scene().objectCount(), before) << "partial hierarchy left behind";
    }
}

TEST_F(TemplatesTest, MissingAndMalformedTemplates) {
    // The inner handler checks the message and rethrows, because EXPECT_THROW has to see the
    // exception leave the block.
    EXPECT_THROW(
        {
            try {
                engine_.templates().instantiate(scene(), "ghost");
            } catch (const engine::TemplateError& e) {
                EXPECT_NE(std::string(e.what()).find("Prefabs/ghost"), std::string::npos);
                throw;
            }
        },
        engine::TemplateError);
    std::ofstream(dir_ / "Prefabs/garbled.json") << "{ not json";
    // A parse failure must arrive as a TemplateError too, so callers need to catch just one type.
    EXPECT_THROW(engine_.templates().instantiate(scene(), "garbled"), engine::TemplateError);
    EXPECT_FALSE(engine_.templates().exists("ghost"));
}

}  // namespace
