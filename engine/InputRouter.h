#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/PointerEvent.h"
#include "engine/SceneSystem.h"

namespace engine {

class Camera;
class GameObject;
class PointerHandler;
class TextField;
class UiRect;

// Routes the frame's input events in Phase::Input: pointer presses, moves and
// releases become taps, drags and drops on pointer targets (see
// PointerHandler); Text goes to the focused TextField. Made by the first camera, UiRect or
// text field of the scene.
class InputRouter final : public SceneSystem {
public:
    static constexpr Phase kPhase = Phase::Input;
    static constexpr float kDefaultDragThreshold = 10.0f;  // pixels

    explicit InputRouter(Scene& scene);
    ~InputRouter() override;

    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels; }

    void step() override;

    // The nearest pointer target under a screen point, skipping `except`.
    GameObject* hitTest(Vec2 screen, const GameObject* except = nullptr) const;
    // Whether a pointer is down and dragging.
    bool dragging(int pointerId = 0) const;

    // Text entry: one focused field at a time.
    void focus(TextField& field);
    void unfocus(TextField& field);
    TextField* focusedField() const;

    void add(UiRect& r);
    void remove(UiRect& r);

private:
    struct Pointer {
        int id = 0;
        bool down = false;
        bool dragging = false;
        Vec2 pressPosition;
        Vec2 lastPosition;
        ObjectHandle pressed;
        ObjectHandle cameraObject;  // the camera of the press, by its object
    };
    enum class Call { Tap, BeginDrag, Drag, EndDrag, Drop };

    void pointerDown(int id, Vec2 screen);
    void pointerMove(int id, Vec2 screen);
    void pointerUp(int id, Vec2 screen);
    void text(const std::string& typed);
    Pointer& pointer(int id);
    Camera* pressCamera(const Pointer& p) const;
    PointerEvent makeEvent(const Pointer& p, Vec2 screen, GameObject& receiver, GameObject* dragged) const;
    static GameObject* handlerObject(GameObject& hit);
    static void send(GameObject& target, Call call, const PointerEvent& e);

    Scene* scene_;
    float dragThreshold_ = kDefaultDragThreshold;
    std::vector<Pointer> pointers_;
    std::vector<UiRect*> rects_;
    ObjectHandle focusObject_;
    TextField* focused_ = nullptr;
};

}  // namespace engine
