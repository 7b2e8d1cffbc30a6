/*
 * Records which object received which pointer event, and in what order, by appending text entries
 * to a journal owned by the test. The base class formats and stores an entry, and each derived
 * recorder implements one group of related handler interfaces. Several recorders can share one
 * journal, so its order shows the order of dispatch across objects. Since an object only handles
 * the events of the recorders it carries, a test shapes the routing by choosing where to add them.
 */
#pragma once

#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/core/Behaviour.h"
#include "engine/ugui/BeginDragHandler.h"
#include "engine/ugui/DragHandler.h"
#include "engine/ugui/EndDragHandler.h"
#include "engine/ugui/PointerClickHandler.h"
#include "engine/ugui/PointerDownHandler.h"
#include "engine/ugui/PointerEnterHandler.h"
#include "engine/ugui/PointerExitHandler.h"
#include "engine/ugui/PointerUpHandler.h"

namespace ugui_test {

// Handlers that write "<object>:<event>" to a journal; an object takes the kinds of events whose
// recorders it carries.
class RecorderBase : public engine::core::Behaviour {
public:
    // The journal is held by reference and must outlive the recorder.
    explicit RecorderBase(Journal& journal_) : journal(journal_) {}

protected:
    // The object's name is read when the event arrives: "Down" on an object called Window is
    // stored as "Window:Down".
    void Write(const char* event) { journal.push_back(name() + ":" + event); }

private:
    Journal& journal;
};

// Inherits the base constructor so that the journal can be handed over when the component is
// added. It takes no clicks or drags, which leaves those to other components or to a parent.
class PressRecorder : public RecorderBase,
                      public engine::ugui::PointerDownHandler,
                      public engine::ugui::PointerUpHandler {
public:
    using RecorderBase::RecorderBase;
    void OnPointerDown(engine::ugui::PointerEventData& data) override {
        Write("Down");
        lastPress = data.pressPosition;
    }
    void OnPointerUp(engine::ugui::PointerEventData&) override { Write("Up"); }
    engine::core::Vector2 lastPress;
};

class ClickRecorder : public RecorderBase, public engine::ugui::PointerClickHandler {
public:
    using RecorderBase::RecorderBase;
    void OnPointerClick(engine::ugui::PointerEventData&) override { Write("Click"); }
};

class DragRecorder : public RecorderBase,
                     public engine::ugui::BeginDragHandler,
                     public engine::ugui::DragHandler,
                     public engine::ugui::EndDragHandler {
public:
    using RecorderBase::RecorderBase;
    void OnBeginDrag(engine::ugui::PointerEventData&) override { Write("BeginDrag"); }
    void OnDrag(engine::ugui::PointerEventData& data) override {
        Write("Drag");
        // Holds the movement of the latest drag event alone, not a running total.
        lastDelta = data.delta;
    }
    void OnEndDrag(engine::ugui::PointerEventData&) override { Write("EndDrag"); }
    engine::core::Vector2 lastDelta;
};

class HoverRecorder : public RecorderBase,
                      public engine::ugui::PointerEnterHandler,
                      public engine::ugui::PointerExitHandler {
public:
    using RecorderBase::RecorderBase;
    void OnPointerEnter(engine::ugui::PointerEventData&) override { Write("Enter"); }
    void OnPointerExit(engine::ugui::PointerEventData&) override { Write("Exit"); }
};

}  // namespace ugui_test
