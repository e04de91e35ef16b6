#pragma once
// Pointer events routed to UI objects. A component that wants them also derives from one
// or more of the handler interfaces; the UI event system finds the topmost control under
// the pointer with the graphic raycaster and calls the first handler it finds on that
// object or its parents.

#include "platform/engine/Math.h"

namespace zs {

class GameObject;

struct PointerEventData {
    int pointerId = 0;        // the touch's finger id
    Vec2 position{0, 0};      // screen pixels, origin bottom-left
    Vec2 delta{0, 0};         // since the last event of this pointer
    Vec2 pressPosition{0, 0};
    GameObject* pressed = nullptr;  // object that took the down event; valid during the call
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};

}  // namespace zs
