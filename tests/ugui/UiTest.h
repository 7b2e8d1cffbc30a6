#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/ugui/BuiltInUi.h"
#include "engine/ugui/Canvas.h"
#include "engine/ugui/CanvasScaler.h"
#include "engine/ugui/EventSystem.h"
#include "engine/ugui/Image.h"
#include "engine/ugui/Screen.h"
#include "tests/support/HeadlessApp.h"

namespace ugui_test {

using engine::core::Color;
using engine::core::GameObject;
using engine::core::RectTransform;
using engine::core::Vector2;

// What the tests' handlers and listeners saw, in order.
using Journal = std::vector<std::string>;

// The harness with the built-in UI in its frame, helpers that build canvases in code, and pointer
// gestures given in screen points (origin bottom left). The screen and the press filter are put back
// afterwards.
class UiTest : public ::testing::Test {
protected:
    UiTest() : ui(app.App(), app.Input(), app.Layers()) {}
    ~UiTest() override {
        engine::ugui::Screen::ResetSize();
        engine::ugui::EventSystem::SetPressTakenElsewhere({});
    }

    static RectTransform& Rect(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

    // An overlay canvas scaled for 1080 x 1920, matching the width.
    engine::ugui::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& object = GameObject::CreateWithRectTransform(name);
        auto& canvas = object.AddComponent<engine::ugui::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        object.AddComponent<engine::ugui::CanvasScaler>();
        return canvas;
    }

    // An image of that size centred at `center` of its parent's rect (the parent's local space).
    engine::ugui::Image& MakeImage(const std::string& name, engine::core::Transform& parent, Vector2 center,
                                   Vector2 size, Color color = Color::White()) {
        GameObject& object = GameObject::CreateWithRectTransform(name, &parent);
        RectTransform& rect = Rect(object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(center);
        auto& image = object.AddComponent<engine::ugui::Image>();
        image.SetColor(color);
        return image;
    }

    // A full-screen image under the canvas.
    engine::ugui::Image& MakeFullScreen(const std::string& name, engine::core::Transform& parent,
                                        Color color = Color::White()) {
        auto& image = MakeImage(name, parent, {}, {}, color);
        RectTransform& rect = image.rectTransform();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        return image;
    }

    engine::ugui::EventSystem& MakeEventSystem() {
        return GameObject::Create("EventSystem").AddComponent<engine::ugui::EventSystem>();
    }

    // Screen points to the input layer's design points (y down), for the default screen.
    static Vector2 Design(Vector2 screen) { return {screen.x, engine::render::Renderer::DesignSize.y - screen.y}; }

    void Down(Vector2 screen, std::int64_t finger = 0) {
        app.Input().InjectPointerDown(Design(screen), finger);
        app.StepFrames(1);
    }
    void Move(Vector2 screen, std::int64_t finger = 0) {
        app.Input().InjectPointerMove(Design(screen), finger);
        app.StepFrames(1);
    }
    void Up(Vector2 screen, std::int64_t finger = 0) {
        app.Input().InjectPointerUp(Design(screen), finger);
        app.StepFrames(1);
    }
    void Tap(Vector2 screen) {
        Down(screen);
        Up(screen);
    }

    support::HeadlessApp app;
    engine::ugui::BuiltInUi ui;
};

// Screen centre of the default 1080 x 1920 screen.
inline constexpr Vector2 Centre{540, 960};

}  // namespace ugui_test
