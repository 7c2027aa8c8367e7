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
    bool awokeWithFields = false;
    void awake() override { awokeWithFields = speed != 1.5f || count != 0; }
};

class Marker : public Component {};

class TemplatesTest : public testsupport::EngineTest {
protected:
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
        reg.add<Marker>("Marker");
        engine_.resources().addRoot(dir_.path());
        std::filesystem::create_directories(dir_ / "Prefabs");
    }
    void writePrefab(const std::string& name, const json& j) {
        std::ofstream(dir_ / ("Prefabs/" + name + ".json")) << j.dump(2);
    }
    testsupport::TempDir dir_;
};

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
    EXPECT_EQ(m->target, u.find("Body/Arm"));
    EXPECT_FALSE(m->target->activeSelf());
    EXPECT_EQ(m->peer, body->getComponent<Mover>());
    EXPECT_EQ(m->parts, (std::vector<GameObject*>{body, u.find("Body/Arm"), &u}));
    // Absent fields keep the component's defaults.
    EXPECT_FLOAT_EQ(body->getComponent<Mover>()->speed, 1.5f);
    EXPECT_NE(body->getComponent<Marker>(), nullptr);

    // Every instance is a fresh hierarchy.
    GameObject& u2 = engine_.templates().instantiate(scene(), "unit");
    EXPECT_NE(&u2, &u);
    EXPECT_EQ(u2.getComponent<Mover>()->target, u2.find("Body/Arm"));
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
        frames(1);
        EXPECT_EQ(scene().objectCount(), before) << "partial hierarchy left behind";
    }
}

TEST_F(TemplatesTest, MissingAndMalformedTemplates) {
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
    EXPECT_THROW(engine_.templates().instantiate(scene(), "garbled"), engine::TemplateError);
    EXPECT_FALSE(engine_.templates().exists("ghost"));
}

}  // namespace
