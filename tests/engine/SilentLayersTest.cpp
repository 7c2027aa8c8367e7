#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::CircleCollider2D;
using engine::GameObject;
using engine::Vec3;

constexpr int kLayers = 4;
// The silent layer pairs of the silent world.
constexpr std::array<std::array<int, 2>, 3> kSilent{{{0, 1}, {2, 2}, {1, 3}}};

void configure(engine::PhysicsWorld& world, bool silent) {
    world.setLayerCollision(3, 3, false);
    world.setLayerStays(0, 3, false);
    if (silent)
        for (const auto& p : kSilent) world.setLayerSilent(p[0], p[1], true);
}

bool silentPair(int a, int b) {
    for (const auto& p : kSilent)
        if ((p[0] == a && p[1] == b) || (p[0] == b && p[1] == a)) return true;
    return false;
}

// One of the two worlds: a headless engine with its own scene.
struct Twin {
    static engine::EngineOptions options() {
        engine::EngineOptions o;
        o.logToStderr = false;
        return o;
    }
    explicit Twin(bool silentPairs) : silent(silentPairs), engine(options()) {
        engine.scenes().registerScene("Test", [](engine::Scene&) {});
        engine.scenes().loadNow("Test");
        configure(world(), silent);
    }
    engine::PhysicsWorld& world() { return engine.scene()->system<engine::PhysicsWorld>(); }
    void step() {
        // The layers as the step takes them: every callback until the next
        // step is judged by them.
        for (std::size_t i = 0; i < colliders.size(); ++i) stepLayers[i] = colliders[i]->layer();
        ++steps;
        world().simulate(1.0f / 30.0f);
    }
    bool silent;
    engine::Engine engine;
    std::vector<GameObject*> objects;
    std::vector<CircleCollider2D*> colliders;
    std::vector<int> stepLayers;
    std::vector<std::string> log;
    int steps = 0;
};

// Logs what it hears, unless the world hears every pair and the pair is one
// the silent world keeps quiet; on some callbacks it changes its layer or
// switches the other object off, as a game would while the step dispatches.
class TwinListener : public engine::Component {
public:
    TwinListener(Twin& twin, std::size_t index) : twin_(twin), index_(index) {}
    void onTriggerEnter(engine::Collider2D& other) override { hear("enter", other); }
    void onTriggerStay(engine::Collider2D& other) override { hear("stay", other); }
    void onTriggerExit(engine::Collider2D& other) override { hear("exit", other); }

private:
    void hear(const char* what, engine::Collider2D& other) {
        const std::size_t o = indexOf(other);
        if (!twin_.silent && silentPair(twin_.stepLayers[index_], twin_.stepLayers[o])) return;
        twin_.log.push_back(std::to_string(twin_.steps) + " o" + std::to_string(index_) + " " + what + " o" +
                            std::to_string(o));
        const std::size_t mix = index_ * 7 + o * 13 + static_cast<std::size_t>(twin_.steps) * 3;
        if (what[0] == 'e' && what[1] == 'n' && mix % 11 == 0) {
            auto* self = twin_.colliders[index_];
            self->setLayer((self->layer() + 1) % kLayers);
        } else if (what[0] == 's' && mix % 37 == 0) {
            other.gameObject().setActive(false);
        }
    }
    std::size_t indexOf(const engine::Collider2D& c) const {
        for (std::size_t i = 0; i < twin_.colliders.size(); ++i)
            if (twin_.colliders[i] == &c) return i;
        ADD_FAILURE() << "unknown collider";
        return 0;
    }
    Twin& twin_;
    std::size_t index_;
};

void addCollider(Twin& t, Vec3 at, float radius, int layer, bool trigger) {
    const std::size_t i = t.objects.size();
    GameObject& o = t.engine.scene()->createObject("o" + std::to_string(i));
    o.setLocalPosition(at);
    auto& c = o.addComponent<CircleCollider2D>();
    c.setRadius(radius);
    c.setLayer(layer);
    c.setTrigger(trigger);
    t.objects.push_back(&o);
    t.colliders.push_back(&c);
    t.stepLayers.push_back(layer);
    o.addComponent<TwinListener>(t, i);
}

// A world with silent layer pairs sends exactly the callbacks of a world
// that hears every pair, less those of the pairs silent at the layers the
// step took, through random moves, layer changes (between steps and while
// dispatching), trigger changes, objects switched off, on, or off and on
// again, and newcomers; and it lists the pairs that world lists, less the
// silent ones.
TEST(SilentLayersTest, AWorldWithSilentPairsHearsWhatAWorldHearingEveryPairHearsOfThem) {
    Twin heard(false), silent(true);
    Twin* twins[] = {&heard, &silent};
    engine::Random random(29);
    auto add = [&] {
        const Vec3 at{random.range(-4.0f, 4.0f), random.range(-1.0f, 1.0f), 0.0f};
        const float radius = random.range(0.2f, 0.8f);
        const int layer = random.range(0, kLayers);
        const bool trigger = random.range(0, 5) != 0;
        for (Twin* t : twins) addCollider(*t, at, radius, layer, trigger);
    };
    for (int i = 0; i < 40; ++i) add();
    std::size_t adopted = 0, quieted = 0;  // how often the cases the twins differ in came up
    for (int s = 0; s < 240; ++s) {
        for (std::size_t i = 0; i < heard.objects.size(); ++i) {
            const int what = random.range(0, 100);
            const Vec3 by{random.range(-0.4f, 0.4f), random.range(-0.2f, 0.2f), 0.0f};
            const int layer = random.range(0, kLayers);
            const bool back = random.range(0, 2) == 0;
            for (Twin* t : twins) {
                GameObject& o = *t->objects[i];
                CircleCollider2D& c = *t->colliders[i];
                if (what < 25) {
                    const Vec3 p = o.localPosition();
                    o.setLocalPosition({p.x + by.x, p.y + by.y, p.z});
                } else if (what < 37) {
                    c.setLayer(layer);
                } else if (what < 39) {
                    const int old = c.layer();  // changed and changed again, or back
                    c.setLayer(layer);
                    c.setLayer(back ? old : (layer + 1) % kLayers);
                } else if (what < 41) {
                    o.setActive(!o.activeSelf());
                } else if (what < 43) {
                    o.setActive(false);  // off and on again: its pairs ended
                    o.setActive(true);
                } else if (what < 44) {
                    c.setTrigger(!c.isTrigger());
                } else if (!o.activeSelf() && what < 60) {
                    o.setActive(true);
                }
            }
        }
        if (s % 20 == 10) add();
        for (std::size_t i = 0; i < heard.colliders.size(); ++i)
            for (std::size_t j = i + 1; j < heard.colliders.size(); ++j) {
                const bool was = silentPair(heard.stepLayers[i], heard.stepLayers[j]);
                const bool is = silentPair(heard.colliders[i]->layer(), heard.colliders[j]->layer());
                if (heard.world().touching(*heard.colliders[i], *heard.colliders[j]) &&
                    heard.objects[i]->activeSelf() && heard.objects[j]->activeSelf()) {
                    adopted += was && !is;
                    quieted += !was && is;
                }
            }
        for (Twin* t : twins) t->step();
        ASSERT_EQ(silent.log, heard.log) << "step " << s;
        for (std::size_t i = 0; i < heard.colliders.size(); ++i)
            for (std::size_t j = i + 1; j < heard.colliders.size(); ++j) {
                const bool listed = heard.world().touching(*heard.colliders[i], *heard.colliders[j]) &&
                                    !silentPair(heard.stepLayers[i], heard.stepLayers[j]);
                ASSERT_EQ(silent.world().touching(*silent.colliders[i], *silent.colliders[j]), listed)
                    << "step " << s << " o" << i << " o" << j;
            }
    }
    EXPECT_GT(heard.world().contactCount(), silent.world().contactCount());
    EXPECT_GT(adopted, 20u);
    EXPECT_GT(quieted, 20u);
}

}  // namespace

namespace {

// Logs every callback its object hears, for the run-time twins below.
class ContactLog : public engine::Component {
public:
    ContactLog(std::vector<std::string>& log, std::function<bool(const engine::Collider2D&)> heard)
        : log_(log), heard_(std::move(heard)) {}
    void onTriggerEnter(engine::Collider2D& other) override { hear("enter", other); }
    void onTriggerStay(engine::Collider2D& other) override { hear("stay", other); }
    void onTriggerExit(engine::Collider2D& other) override { hear("exit", other); }

private:
    void hear(const char* what, const engine::Collider2D& other) {
        if (heard_(other)) log_.push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
    std::vector<std::string>& log_;
    std::function<bool(const engine::Collider2D&)> heard_;
};

// Two overlapping colliders, a trigger "a" on layer 1 and a body "b" on
// layer 2, in a world where (1, 2) is silent, or in one hearing every pair
// that drops the callbacks of the pairs silent at the layers and matrices
// the step took.
struct RunTimeTwin {
    explicit RunTimeTwin(bool silentPairs) : silent(silentPairs), engine(Twin::options()) {
        engine.scenes().registerScene("Test", [](engine::Scene&) {});
        engine.scenes().loadNow("Test");
        setSilent(1, 2, true);
        add("a", 1, true);
        add("b", 2, false);
    }
    engine::PhysicsWorld& world() { return engine.scene()->system<engine::PhysicsWorld>(); }
    void setSilent(int x, int y, bool on) {
        silentNow[x][y] = silentNow[y][x] = on;
        if (silent) world().setLayerSilent(x, y, on);
    }
    void setCollision(int x, int y, bool on) { world().setLayerCollision(x, y, on); }
    void add(const char* name, int layer, bool trigger) {
        GameObject& o = engine.scene()->createObject(name);
        auto& c = o.addComponent<CircleCollider2D>();
        c.setRadius(0.5f);
        c.setLayer(layer);
        c.setTrigger(trigger);
        colliders.push_back(&c);
        o.addComponent<ContactLog>(log, [this, &c](const engine::Collider2D& other) {
            if (silent) return true;
            const int x = stepLayers.at(&c), y = stepLayers.at(&other);
            return !stepSilent[x][y];
        });
    }
    void step() {
        for (auto* c : colliders) stepLayers[c] = c->layer();
        stepSilent = silentNow;
        log.push_back("step");
        world().simulate(1.0f / 30.0f);
    }
    using Matrix = std::array<std::array<bool, 4>, 4>;
    static Matrix all(bool on) {
        Matrix m;
        for (auto& row : m) row.fill(on);
        return m;
    }
    bool silent;
    engine::Engine engine;
    std::vector<CircleCollider2D*> colliders;
    std::map<const engine::Collider2D*, int> stepLayers;
    Matrix silentNow = all(false), stepSilent = all(false);
    std::vector<std::string> log;
};

// The silent pairs a step took are the ones a relayered collider takes over,
// whatever the matrices became since; and a silent pair turned heard while
// both colliders keep their layers is taken over too.
TEST(SilentLayersTest, MatricesChangedAtRunTimeTakeOverThePairsTheLastStepFollowed) {
    struct Case {
        const char* name;
        std::function<void(RunTimeTwin&)> before;   // before the first step
        std::function<void(RunTimeTwin&)> between;  // between the first and the second
    };
    const Case cases[] = {
        {"collision switched off, then a relayer", [](RunTimeTwin&) {},
         [](RunTimeTwin& t) {
             t.setCollision(1, 2, false);
             t.colliders[0]->setLayer(3);
         }},
        {"collision switched on, then a relayer", [](RunTimeTwin& t) { t.setCollision(1, 2, false); },
         [](RunTimeTwin& t) {
             t.setCollision(1, 2, true);
             t.colliders[0]->setLayer(3);
         }},
        {"silence switched off", [](RunTimeTwin&) {}, [](RunTimeTwin& t) { t.setSilent(1, 2, false); }},
        {"a relayer, then silence switched off", [](RunTimeTwin&) {},
         [](RunTimeTwin& t) {
             t.colliders[1]->setLayer(0);
             t.setSilent(1, 2, false);
             t.colliders[1]->setLayer(2);
         }},
        {"silence switched off and a relayer onto a silent pair", [](RunTimeTwin& t) { t.setSilent(3, 2, true); },
         [](RunTimeTwin& t) {
             t.setSilent(1, 2, false);
             t.colliders[0]->setLayer(3);
         }},
    };
    for (const Case& k : cases) {
        RunTimeTwin heard(false), silent(true);
        for (RunTimeTwin* t : {&heard, &silent}) {
            k.before(*t);
            t->step();
            k.between(*t);
            t->step();
            t->step();
        }
        EXPECT_EQ(silent.log, heard.log) << k.name;
        const int x = heard.stepLayers.at(heard.colliders[0]), y = heard.stepLayers.at(heard.colliders[1]);
        const bool quiet = heard.stepSilent[x][y];
        EXPECT_EQ(silent.world().touching(*silent.colliders[0], *silent.colliders[1]),
                  heard.world().touching(*heard.colliders[0], *heard.colliders[1]) && !quiet)
            << k.name;
    }
}

}  // namespace
