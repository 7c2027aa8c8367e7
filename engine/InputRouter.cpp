/*
 * Turns a frame's input events into calls on the scene's objects. A press picks one object and
 * remembers it; drag calls go to that object wherever the pointer travels, and the release becomes
 * either a tap or, after a drag, a drop on what lies underneath followed by the end of the drag.
 * Between events objects are held as handles and resolved again, because a handler may destroy
 * them. Typed text takes a separate path to the focused field, and text input is switched along
 * with the focus.
 */
#include "engine/InputRouter.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/PointerHandler.h"
#include "engine/Scene.h"
#include "engine/TextField.h"
#include "engine/TextInput.h"
#include "engine/UiRect.h"

namespace engine {

InputRouter::InputRouter(Scene& scene) : scene_(&scene) {}

InputRouter::~InputRouter() {
    if (focused_) TextInput::of(scene_->engine()).setActive(false);
}

void InputRouter::add(UiRect& r) { rects_.push_back(&r); }

void InputRouter::remove(UiRect& r) { rects_.erase(std::remove(rects_.begin(), rects_.end(), &r), rects_.end()); }

void InputRouter::step() {
    // The list is the scene's own copy for this frame; handlers may read it.
    const auto& events = scene_->inputEvents();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const InputEvent& e = events[i];
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                pointerDown(e.pointerId, e.screen);
                break;
            case InputEvent::Type::PointerMove:
                pointerMove(e.pointerId, e.screen);
                break;
            case InputEvent::Type::PointerUp:
                pointerUp(e.pointerId, e.screen);
                break;
            case InputEvent::Type::Text:
                text(e.text);
                break;
            default:
                break;
        }
    }
}

// Climbs from the object hit to the nearest one, itself included, with an active handler
// component, so a collider on a child can serve a handler on its parent.
GameObject* InputRouter::handlerObject(GameObject& hit) {
    for (GameObject* o = &hit; o; o = o->parent()) {
        for (const auto& c : o->components())
            if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return o;
    }
    return nullptr;
}

GameObject* InputRouter::hitTest(Vec2 screen, const GameObject* except) const {
    struct Best {
        GameObject* handler = nullptr;
        bool screenSpace = false;
        float z = 0.0f;
        std::uint64_t creation = 0;
    } best;
    // Screen-space hits beat world hits, then the smaller z wins, then the later created object.
    // World hits at z 2 and -1 give the one at -1, but a screen-space hit at z 5 beats both. The z
    // and creation order are those of the object hit, not of its handler.
    auto consider = [&](GameObject& hit, bool screenSpace) {
        GameObject* handler = handlerObject(hit);
        if (!handler || handler == except) return;
        float z = hit.worldPosition().z;
        std::uint64_t creation = hit.creationIndex();
        bool better = !best.handler || (screenSpace != best.screenSpace ? screenSpace
                                        : z != best.z                   ? z < best.z
                                                                        : creation > best.creation);
        if (better) best = {handler, screenSpace, z, creation};
    };
    for (auto* r : rects_)
        if (r->isActiveAndEnabled() && r->containsScreen(screen)) consider(r->gameObject(), true);
    // Without a main camera there is no world point to test, so only the screen-space hits above
    // count.
    if (Camera* camera = Camera::main(*scene_)) {
        Vec2 world = camera->screenToWorld(screen).xy();
        for (auto* r : rects_)
            if (r->isActiveAndEnabled() && r->containsWorld(world)) consider(r->gameObject(), false);
        if (auto* physics = scene_->findSystem<PhysicsWorld>()) {
            for (auto* c : physics->colliders())
                if (c && c->isActiveAndEnabled() && c->overlapPoint(world)) consider(c->gameObject(), false);
        }
    }
    return best.handler;
}

InputRouter::Pointer& InputRouter::pointer(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back({});
    pointers_.back().id = id;
    return pointers_.back();
}

bool InputRouter::dragging(int pointerId) const {
    for (const auto& p : pointers_)
        if (p.id == pointerId) return p.down && p.dragging;
    return false;
}

// The camera noted at the press serves the whole gesture, even if the main camera changes
// meanwhile; once its object is gone this gives nullptr, and events carry no world values.
Camera* InputRouter::pressCamera(const Pointer& p) const {
    GameObject* o = scene_->resolve(p.cameraObject);
    return o ? o->getComponent<Camera>() : nullptr;
}

PointerEvent InputRouter::makeEvent(const Pointer& p, Vec2 screen, GameObject& receiver, GameObject* dragged) const {
    PointerEvent e;
    e.pointerId = p.id;
    e.screenPosition = screen;
    e.pressScreenPosition = p.pressPosition;
    e.delta = screen - p.lastPosition;
    e.camera = pressCamera(p);
    if (e.camera) {
        e.worldPosition = e.camera->screenToWorld(screen, receiver.worldPosition().z);
        float k = e.camera->unitsPerPixel();
        // Screen y grows downwards and world y upwards, hence the sign: a delta of (10, 4) pixels
        // at 0.5 units per pixel becomes (5, -2).
        e.worldDelta = {e.delta.x * k, -e.delta.y * k};
    }
    e.pressed = scene_->resolve(p.pressed);
    e.dragged = dragged;
    return e;
}

void InputRouter::send(GameObject& target, Call call, const PointerEvent& e) {
    const auto& comps = target.components();
    const std::size_t n = comps.size();  // added during the callback: next event
    // Goes by index because a handler may add components, which can reallocate the vector and
    // would break iterators.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = comps[i].get();
        auto* h = dynamic_cast<PointerHandler*>(c);
        // Checked right before each call, so a component disabled by an earlier handler is
        // skipped.
        if (!h || !c->isActiveAndEnabled()) continue;
        switch (call) {
            case Call::Tap:
                h->onPointerTap(e);
                break;
            case Call::BeginDrag:
                h->onBeginDrag(e);
                break;
            case Call::Drag:
                h->onDrag(e);
                break;
            case Call::EndDrag:
                h->onEndDrag(e);
                break;
            case Call::Drop:
                h->onDrop(e);
                break;
        }
    }
}

// Sends nothing yet: whether this is a tap or a drag is known only later. A press on nothing
// stores a null handle, and the rest of the gesture then reaches no object.
void InputRouter::pointerDown(int id, Vec2 screen) {
    Pointer& p = pointer(id);
    p.down = true;
    p.dragging = false;
    p.pressPosition = screen;
    p.lastPosition = screen;
    GameObject* hit = hitTest(screen);
    p.pressed = hit ? hit->handle() : ObjectHandle{};
    Camera* camera = Camera::main(*scene_);
    p.cameraObject = camera ? camera->gameObject().handle() : ObjectHandle{};
}

void InputRouter::pointerMove(int id, Vec2 screen) {
    Pointer& p = pointer(id);
    if (!p.down) {
        p.lastPosition = screen;
        return;
    }
    GameObject* target = scene_->resolve(p.pressed);
    // Measured from the press, not the last position, so slow movement adds up. The distance must
    // exceed the threshold, and once dragging starts, coming back does not end it.
    if (!p.dragging && (screen - p.pressPosition).length() > dragThreshold_) {
        p.dragging = true;
        if (target) send(*target, Call::BeginDrag, makeEvent(p, screen, *target, target));
    }
    target = scene_->resolve(p.pressed);  // the begin-drag handler may have destroyed it
    // The move that starts a drag sends both BeginDrag and Drag, with the same delta if the
    // handler leaves the pointer's state alone.
    if (p.dragging && target) send(*target, Call::Drag, makeEvent(p, screen, *target, target));
    // Written after the sends, since makeEvent takes the delta from the previous position.
    pointer(id).lastPosition = screen;
}

void InputRouter::pointerUp(int id, Vec2 screen) {
    if (!pointer(id).down) return;
    // A release at a new place is first played as a move, so a jump past the threshold ends as a
    // drag, not a tap.
    if (screen != pointer(id).lastPosition) pointerMove(id, screen);
    Pointer p = pointer(id);  // a copy: handlers may press other pointers
    Pointer& live = pointer(id);
    // Cleared before any handler runs, so dragging() already answers false inside them; the copy
    // keeps what the events need.
    live.down = false;
    live.dragging = false;
    live.pressed = {};
    GameObject* target = scene_->resolve(p.pressed);
    if (!p.dragging) {
        if (target) send(*target, Call::Tap, makeEvent(p, screen, *target, nullptr));
        return;
    }
    if (!target) return;
    // The dragged object is left out of the test, as it usually lies under the pointer itself.
    if (GameObject* drop = hitTest(screen, target)) send(*drop, Call::Drop, makeEvent(p, screen, *drop, target));
    // The drop handler may have destroyed the dragged object, in which case no EndDrag is sent.
    target = scene_->resolve(p.pressed);
    if (target) send(*target, Call::EndDrag, makeEvent(p, screen, *target, target));
}

void InputRouter::focus(TextField& field) {
    TextField* previous = focusedField();
    if (previous == &field) return;
    // The new field is stored before the previous one ends its editing: an unfocus() call from the
    // previous field then finds it is no longer the focused one and leaves both focus and text
    // input alone.
    focused_ = &field;
    focusObject_ = field.gameObject().handle();
    if (previous) previous->endEditing();
    TextInput::of(scene_->engine()).setActive(true);
}

void InputRouter::unfocus(TextField& field) {
    if (focusedField() != &field) return;
    focused_ = nullptr;
    focusObject_ = {};
    TextInput::of(scene_->engine()).setActive(false);
}

// The raw pointer is handed out only while the field's object still resolves, so a field destroyed
// with its object reads as no focus.
TextField* InputRouter::focusedField() const {
    if (!focused_ || !scene_->resolve(focusObject_)) return nullptr;
    return focused_;
}

void InputRouter::text(const std::string& typed) {
    TextField* field = focusedField();
    // An inactive or disabled field keeps the focus, but text typed meanwhile is dropped.
    if (field && field->isActiveAndEnabled()) field->receiveText(typed);
}

}  // namespace engine
