#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/toolkit/Component.h"

namespace engine::core {
class Application;
}
namespace engine::input {
class Input;
struct PointerEvent;
}  // namespace engine::input
namespace engine::render {
class DrawLayers;
class Renderer;
}  // namespace engine::render

namespace engine::toolkit {

class ScrollPane;
class TextInput;

// The one root of the toolkit for the run, in no scene: the home screens are its children, drawn and
// hit by sorting order (stable). Its units are the design units of the content scale: with a design
// size of 1080 x 1920 matched by width or height, the scale is min(screen width / 1080, screen height /
// 1920) and the root is the screen divided by it (1536 x 2048 gives 1.0666667 and 1440 x 1920).
//
// Made after the Application, the Input and the DrawLayers it serves (and gone before them), it hooks
// itself into the frame:
//   - FrameStage::Input: takes the frame's pointer events first. A press that lands on a toolkit object
//     stays with the toolkit to its end; a press begun elsewhere is never taken over. The built-in UI
//     routes the pointer afterwards and leaves alone the presses for which OwnsPointer holds
//     (ugui::EventSystem::SetPressTakenElsewhere). The Root must therefore be made after the system
//     that calls Input::BeginFrame and before the built-in UI adds its own.
//   - FrameStage::Tweens: movie clips and scrolling lists move on.
//   - DrawLayers, at DrawOrder::Toolkit: after the built-in UI's canvases, before the host's overlays.
//   - FrameStage::Draw: the memory of objects disposed during the frame goes, at the end of the frame.
// Touch begin, touch end and click bubble from the object pressed up to the root; a click is a release
// over the pressed object (or inside it) that scrolled no list.
class Root final : public Component {
public:
    enum class MatchMode { WidthOrHeight, Width, Height };

    static constexpr core::Vector2 DefaultDesignSize{1080, 1920};

    Root();
    ~Root() override;

    // The newest root alive; null when there is none.
    static Root* Current() { return current; }

    // The scale from the design size to the screen, and the root's size from it.
    void SetContentScaleFactor(core::Vector2 designSize, MatchMode mode = MatchMode::WidthOrHeight);
    float contentScaleFactor() const { return contentScale; }
    // The screen in design-space pixels (the renderer's design size unless told otherwise); a resize
    // applies the scale again.
    void SetScreenSize(core::Vector2 value);
    core::Vector2 screenSize() const { return screen; }
    // Keeps the root's size equal to the screen in root units, now and after every resize.
    void MakeFullScreen();

    // The top-most object under a design-space point other than the root itself, or null.
    Element* HitTestAt(core::Vector2 globalPoint);
    // Whether a press at this design-space point would be the toolkit's.
    bool TakesPress(core::Vector2 globalPoint) { return HitTestAt(globalPoint) != nullptr; }
    // Whether the toolkit holds this pointer's press (until the frame after its release).
    bool OwnsPointer(int pointerId) const { return presses.contains(pointerId); }
    // Whether the pointer (the current Input's last position, or a press the toolkit holds) is over an
    // object other than the root.
    bool IsPointerOverObject();
    // The object the pointer pressed, while it is held.
    Element* PressedObject(int pointerId = 0) const;
    // Asked each frame before the input is read: true when something above every UI (the host's
    // overlay) took the whole frame's input, which then reaches no toolkit object. Empty: nothing does.
    void SetFrameTakenElsewhere(std::function<bool()> taken) { frameTaken = std::move(taken); }

    // Draws the root's children; the draw layer calls it.
    void DrawFrame(render::Renderer& renderer) const;

    // The text input that receives typed text, if any.
    TextInput* focus() const;
    void SetFocus(TextInput* input);

private:
    friend class Element;

    struct Press {
        core::Ref<Element> target;
        core::Ref<Element> paneOwner;  // the list whose pane the press may drag
        bool scrolled = false;
    };
    enum class Bubble { Begin, End, Click };

    void ProcessInput(const input::Input& input);
    void OnPointer(const input::PointerEvent& event);
    void OnPress(const input::PointerEvent& event, core::Vector2 rootPoint);
    void OnRelease(const input::PointerEvent& event, core::Vector2 rootPoint);
    void Send(Element& target, Bubble kind, core::Vector2 rootPoint, int pointerId);
    static ScrollPane* PaneOf(const Press& press);
    void RunTickers();
    void AddTicker(Element& element);
    void Bury(std::unique_ptr<Element> element);
    void ApplyScale();
    core::Vector2 ToRoot(core::Vector2 globalPoint) const { return globalPoint / contentScale; }

    static inline Root* current = nullptr;

    Root* previous;
    core::Application* application = nullptr;
    render::DrawLayers* layers = nullptr;
    std::vector<int> systemIds;
    int layerId = 0;

    core::Vector2 designSize = DefaultDesignSize;
    MatchMode matchMode = MatchMode::WidthOrHeight;
    core::Vector2 screen;
    float contentScale = 1;
    bool fullScreen = false;

    std::function<bool()> frameTaken;
    std::map<int, Press> presses;
    std::vector<int> released;
    core::Ref<Element> focused;
    std::vector<core::Ref<Element>> tickers;
    std::vector<std::unique_ptr<Element>> graveyard;
};

}  // namespace engine::toolkit
