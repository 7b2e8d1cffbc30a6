#pragma once

#include "engine/core/Math.h"
#include "engine/toolkit/DescriptionKinds.h"
#include "engine/toolkit/EventListener.h"
#include "engine/tween/Tween.h"

namespace engine::toolkit {

class List;

// The scrolling of a list along one axis: the position of the view over the content, from 0 to the
// content's length minus the view's. A press on the list that moves more than DragThreshold along the
// axis drags the content (and the press makes no click); on release the content goes on at the speed
// it had, multiplied by the deceleration rate every 1/60 s, until it is slower than StopSpeed. onScroll
// runs at every change of position, onScrollEnd when a drag, its inertia or an animated scroll ends.
class ScrollPane {
public:
    static constexpr float DragThreshold = 10;
    static constexpr float StopSpeed = 10;
    static constexpr float Step = 1.0f / 60;
    static constexpr float AnimationSeconds = 0.3f;

    ScrollPane(List& owner, ScrollDirection direction, float decelerationRate);
    ~ScrollPane();

    ScrollDirection direction() const { return axis; }
    float posX() const { return axis == ScrollDirection::Horizontal ? position : 0; }
    float posY() const { return axis == ScrollDirection::Vertical ? position : 0; }
    // Along the axis.
    float scrollPosition() const { return position; }
    float maxPosition() const;
    float viewWidth() const;
    float viewHeight() const;
    float contentWidth() const;
    float contentHeight() const;

    // Along the axis, kept within 0 and maxPosition.
    void ScrollTo(float value, bool animated = false);
    void SetPosX(float value, bool animated = false);
    void SetPosY(float value, bool animated = false);
    // Scrolls as little as needed for the item to be wholly in view.
    void ScrollToItem(int index, bool animated = false);

    float decelerationRate() const { return deceleration; }
    // Within [0, 1).
    void SetDecelerationRate(float value);

    bool isDragging() const { return dragging; }
    // Dragged, coasting or animating.
    bool isMoving() const { return dragging || coasting || animation.IsActive(); }

    // The sender is the list.
    EventListener onScroll;
    EventListener onScrollEnd;

private:
    friend class List;
    friend class Root;

    void BeginPress(core::Vector2 rootPoint);
    // True once the press drags the content.
    bool DragTo(core::Vector2 rootPoint);
    void EndPress();
    // Coasting; false once it stops.
    bool Tick();
    void OnContentChanged();

    float Along(core::Vector2 rootPoint) const;
    void Move(float value);
    void Fire(EventListener& listener);
    void Halt();

    List& list;
    ScrollDirection axis;
    float deceleration;
    float position = 0;
    bool pressing = false;
    bool dragging = false;
    bool coasting = false;
    float pressAlong = 0;
    float pressPosition = 0;
    float lastAlong = 0;
    double lastMoveTime = 0;
    float velocity = 0;
    float carried = 0;
    tween::Tween animation;
};

}  // namespace engine::toolkit
