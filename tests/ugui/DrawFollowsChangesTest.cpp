/*
 * Checks that a canvas draw picks up changes made since the draw before it. A parameterised test
 * builds one scene, draws it once to fix the starting point, applies the change of its case, and
 * draws again through the same recorder. The recorder drops the old frame when a new one begins,
 * so the colours and text lines compared at the end come from the second draw alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DrawRecorder.h"
#include "UiTest.h"
#include "engine/core/Object.h"
#include "engine/ugui/CanvasGroup.h"
#include "engine/ugui/Text.h"

namespace ugui_test {
namespace {

using engine::core::Object;
using engine::ugui::Canvas;
using engine::ugui::CanvasGroup;
using engine::ugui::Text;

constexpr Color Red{1, 0, 0, 1};
constexpr Color Blue{0, 0, 1, 1};

// Two canvases of equal sorting order (red first in the hierarchy, blue second), blue's image under a
// group object, and a text on the red canvas; everything has been drawn once before the change, so
// whatever the draw keeps from frame to frame must follow it.
struct Scene {
    Canvas* red;
    Canvas* blue;
    GameObject* group;
    Text* text;
};

struct DrawCase {
    std::string name;
    std::function<void(Scene&)> change;
    std::vector<Color> colors;
    std::vector<std::string> texts;
};

// Lets GoogleTest print a failing case by its name instead of the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const DrawCase& c) { return out << c.name; }

class DrawFollowsChangesTest : public UiTest, public ::testing::WithParamInterface<DrawCase> {
protected:
    // Creation order matters here: siblings draw in the order they were made, so the image comes
    // before the label and the red canvas before the blue one.
    Scene Build() {
        Scene scene{};
        scene.red = &MakeCanvas("Red");
        MakeImage("RedImage", scene.red->transform(), {}, {100, 100}, Red);
        GameObject& label = GameObject::CreateWithRectTransform("Label", &scene.red->transform());
        Rect(label).SetSizeDelta({400, 100});
        scene.text = &label.AddComponent<Text>();
        scene.text->SetText("before");
        // The text has the same red as the image, so the colours alone can't tell the two apart;
        // the text list does that.
        scene.text->SetColor(Red);
        scene.blue = &MakeCanvas("Blue");
        scene.group = &GameObject::CreateWithRectTransform("Group", &scene.blue->transform());
        MakeImage("BlueImage", scene.group->transform(), {}, {100, 100}, Blue);
        return scene;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& draw : recorder.draws)
            if (draw.kind == DrawRecorder::Kind::Text) texts.push_back(draw.text);
        return texts;
    }

    DrawRecorder recorder;
};

TEST_P(DrawFollowsChangesTest, NextDrawShowsTheChange) {
    Scene scene = Build();
    recorder.DrawCanvases();
    // A wrong starting frame stops the test here, since the comparison after the change would then
    // prove nothing.
    ASSERT_EQ(recorder.Colors(), (std::vector<Color>{Red, Red, Blue}));
    // A change may destroy objects the scene points to, so only the recorder is read from here on.
    GetParam().change(scene);
    recorder.DrawCanvases();
    EXPECT_EQ(recorder.Colors(), GetParam().colors);
    EXPECT_EQ(Texts(), GetParam().texts);
}

const std::vector<DrawCase> drawCases = {
    {"CanvasDestroyed", [](Scene& s) { Object::DestroyImmediate(s.blue->gameObject()); }, {Red, Red}, {"before"}},
    {"CanvasComponentDestroyed", [](Scene& s) { Object::DestroyImmediate(s.red); }, {Blue}, {}},
    {"CanvasMovedFirstAmongTheRoots", [](Scene& s) { s.blue->transform().SetAsFirstSibling(); },
     {Blue, Red, Red}, {"before"}},
    {"CanvasUnderAnInactiveParent",
     [](Scene& s) {
         GameObject& holder = GameObject::Create("Holder");
         // The holder is inactive before the canvas moves under it, so the canvas is hidden by the
         // move alone, with its own flags untouched.
         holder.SetActive(false);
         s.red->transform().SetParent(&holder.transform(), false);
     },
     {Blue}, {}},
    {"CanvasAddedLater",
     [](Scene&) {
         auto& late = GameObject::CreateWithRectTransform("Late");
         late.AddComponent<Canvas>();
         // Without this the late canvas would be the last root and its blue would come at the end.
         late.transform().SetAsFirstSibling();
         GameObject& image = GameObject::CreateWithRectTransform("LateImage", &late.transform());
         image.AddComponent<engine::ugui::Image>().SetColor(Blue);
     },
     {Blue, Red, Red, Blue}, {"before"}},
    {"GroupAddedLater", [](Scene& s) { s.group->AddComponent<CanvasGroup>().SetAlpha(0); },
     {Red, Red, {0, 0, 1, 0}}, {"before"}},
    {"GroupDestroyed",
     [](Scene& s) {
         auto& group = s.group->AddComponent<CanvasGroup>();
         group.SetAlpha(0);
         // The group comes and goes between two draws, so the blue must return at full alpha.
         Object::DestroyImmediate(group);
     },
     {Red, Red, Blue}, {"before"}},
    {"TextChanged", [](Scene& s) { s.text->SetText("after"); }, {Red, Red, Blue}, {"after"}},
    {"TextNarrowedUntilItWraps",
     [](Scene& s) {
         s.text->SetText("two words");
         // A width of 1 is too narrow for either word, yet words stay whole: the text breaks at
         // the space into two lines, giving one red draw more.
         s.text->rectTransform().SetSizeDelta({1, 400});
     },
     {Red, Red, Red, Blue}, {"two", "words"}},
};

INSTANTIATE_TEST_SUITE_P(Canvas, DrawFollowsChangesTest, ::testing::ValuesIn(drawCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ugui_test
