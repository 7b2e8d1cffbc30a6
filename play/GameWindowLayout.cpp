/*
 * Builds the play window's object tree in code and hands its widgets to the GameWindow component
 * as it goes. Build stretches the root, adds the animator and the window, then runs the builders
 * for the play area, the header and the prop bar. These share no state but the window, whose
 * references they fill, and they make their widgets through small helpers that create a child,
 * configure it and return a reference to it. Creation order matters, since later siblings draw
 * over earlier ones.
 */
#include "play/GameWindowLayout.h"

#include <array>
#include <string>
#include <utility>

#include "app/ResourceManager.h"
#include "data/LocalizationText.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ugui/Button.h"
#include "engine/ugui/Image.h"
#include "engine/ugui/Text.h"
#include "play/GameWindow.h"
#include "play/LayoutRects.h"
#include "play/LevelPoint.h"
#include "play/LevelPoints.h"
#include "play/PlayTemplates.h"

using engine::core::Color;
using engine::core::GameObject;
using engine::core::Ref;
using engine::core::RectTransform;
using engine::core::Vector2;
using engine::ugui::Button;
using engine::ugui::Image;
using engine::ugui::Text;
using engine::ugui::TextAnchor;

namespace {

// Black at low opacity, so the theme background still shows through the two bars.
constexpr Color HeaderBar{0, 0, 0, 0.28f};
constexpr Color PropBarColor{0, 0, 0, 0.22f};
constexpr Color TextLight{1, 1, 1, 1};
// Measured from the button's centre. With a half side of 85 and a badge half side of 28, the badge
// reaches 60 + 28 = 88, just 3 units past the button's edge.
constexpr Vector2 BadgeCorner{60, 60};



// A bar along the top (edge 1) or the bottom (edge 0) of the parent, full width. Its pivot is its
// middle, so a child covering it rests at local position 0, where the animator's slides end.
RectTransform& Bar(GameObject& parent, std::string name, float edge, float height) {
    // The name is moved into the new object, so it must not be read after this call.
    GameObject& child = GameObject::CreateWithRectTransform(std::move(name), &parent.transform());
    RectTransform& rect = LayoutRects::Rect(child);
    rect.SetAnchorMin({0, edge});
    rect.SetAnchorMax({1, edge});
    rect.SetPivot({0.5f, 0.5f});
    // The horizontal anchors span the parent, so a width delta of 0 means the parent's full width;
    // the vertical anchors coincide, so here the height is absolute.
    rect.SetSizeDelta({0, height});
    // Shifts the centre pivot half a height inward from the anchored edge. The 220 high header
    // (edge 1) gets -110 and the 200 high prop bar (edge 0) gets +100, so both lie just inside the
    // parent.
    rect.SetAnchoredPosition({0, (0.5f - edge) * height});
    return rect;
}

// When the load yields no sprite, the image stays as it was and building goes on.
void SetSprite(Image& image, const std::string& path) {
    if (auto sprite = ResourceManager::LoadResource<engine::render::Sprite>(path, true)) image.SetSprite(*sprite);
}

// Takes no touches by default, so decoration does not block the buttons or the board beneath it;
// MakeButton turns touches back on for its own image.
Image& Picture(GameObject& parent, std::string name, Vector2 size, const std::string& spritePath,
               Vector2 position = {0, 0}) {
    GameObject& object = LayoutRects::Centred(parent, std::move(name), size, position).gameObject();
    Image& image = object.AddComponent<Image>();
    image.SetRaycastTarget(false);
    SetSprite(image, spritePath);
    return image;
}

Text& Label(GameObject& parent, std::string name, Vector2 size, Vector2 position, int fontSize, std::string text,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    GameObject& object = LayoutRects::Centred(parent, std::move(name), size, position).gameObject();
    Text& label = object.AddComponent<Text>();
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetColor(TextLight);
    // A label often lies on a button; ignoring touches lets a tap on the text reach the button.
    label.SetRaycastTarget(false);
    label.SetText(std::move(text));
    return label;
}

Button& MakeButton(GameObject& parent, std::string name, Vector2 size, Vector2 position, const std::string& spritePath) {
    Image& image = Picture(parent, std::move(name), size, spritePath, position);
    // Picture switched this off, but the button is hit through its image, so it has to be on
    // again.
    image.SetRaycastTarget(true);
    Button& button = image.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&image);
    return button;
}

// One prop button's name and sprite, plus pointers to the GameWindow members that receive its
// widgets. This lets a single loop build all the buttons; a new member pointer must name the field
// of the same prop, or the counts and badges would be wired to another button.
struct PropSlot {
    const char* name;
    const char* sprite;
    Ref<Button> GameWindow::*button;
    Ref<GameObject> GameWindow::*badge;
    Ref<Text> GameWindow::*count;
    Ref<GameObject> GameWindow::*lack;
};

// Undo, place, refresh, hint, left to right.
constexpr std::array<PropSlot, 4> PropSlots{{
    {"Undo", "Sprites/Play/PropUndo", &GameWindow::btnUndo, &GameWindow::gaUndoInfo, &GameWindow::txtUndoCount,
     &GameWindow::gaLackUndo},
    {"Place", "Sprites/Play/PropPlace", &GameWindow::btnPlace, &GameWindow::gaPlaceInfo, &GameWindow::txtPlaceCount,
     &GameWindow::gaLackPlace},
    {"Refresh", "Sprites/Play/PropRefresh", &GameWindow::btnRefresh, &GameWindow::gaRefreshInfo,
     &GameWindow::txtRefreshCount, &GameWindow::gaLackRefresh},
    {"Remind", "Sprites/Play/PropHint", &GameWindow::btnRemind, &GameWindow::gaRemindInfo,
     &GameWindow::txtRemindCount, &GameWindow::gaLackRemind},
}};

void BuildHeader(GameObject& root, GameWindow& window) {
    RectTransform& header = Bar(root, "Header", 1, GameWindowLayout::HeaderHeight);
    header.gameObject().AddComponent<Image>().SetColor(HeaderBar);
    header.gameObject().GetComponent<Image>()->SetRaycastTarget(false);
    GameObject& content = LayoutRects::Stretched(header.gameObject(), "HeaderContent").gameObject();

    window.btnBack = MakeButton(content, "btnBack", {120, 120}, {-460, 20}, "Sprites/Play/BtnBack");
    window.btnSetting = MakeButton(content, "btnSetting", {120, 120}, {-320, 20}, "Sprites/Play/BtnSettings");

    Text& level = Label(content, "txtMapLevel", {420, 80}, {0, 40}, 56, "Level");
    // The window keeps the localization component rather than the Text beside it, and the key
    // selects the header's entry.
    auto& localized = level.gameObject().AddComponent<LocalizationText>();
    localized.key = GameWindowLayout::LevelHeaderKey;
    window.txtMapLevel = localized;

    GameObject& dots = LayoutRects::Centred(content, "levelPoints", {1000, 40}, {0, -50}).gameObject();
    auto& points = dots.AddComponent<LevelPoints>();
    points.levelPointTemplate = PlayTemplates::LevelPointPath;
    // The template copy becomes a child of the dots row. If it cannot be instantiated,
    // levelPointPrefab stays unset while the template path is still there.
    if (auto dot = engine::core::Templates::Instantiate(PlayTemplates::LevelPointPath, &dots.transform()))
        points.levelPointPrefab = Ref<LevelPoint>(dot->GetComponent<LevelPoint>());
    window.levelPoints = points;

    Picture(content, "IconCoin", {80, 80}, "Sprites/Play/IconCoin", {300, 40});
    window.txtCoin = Label(content, "txtCoin", {140, 70}, {400, 40}, 44, "0");
    Button& addCoin = MakeButton(content, "btnAddCoin", {64, 64}, {490, 40}, "Sprites/Play/CoinMarker");
    Label(addCoin.gameObject(), "Plus", {64, 64}, {0, 0}, 44, "+");
    window.btnAddCoin = addCoin;

    GameObject& gold = LayoutRects::Centred(content, "gaGold", {240, 80}, {380, -50}).gameObject();
    window.trGoldTarget = Picture(gold, "IconGold", {64, 64}, "Sprites/Play/IconGold", {-80, 0}).transform();
    window.txtGold = Label(gold, "txtGold", {140, 64}, {20, 0}, 40, "0/0");
    window.gaGold = gold;

    // The daily countdown: dial and hands, the remaining time and the date; shown in the daily only.
    GameObject& clock = LayoutRects::Centred(content, "clock", {420, 200}, {0, 10}).gameObject();
    Image& dial = Picture(clock, "Dial", {110, 110}, "Sprites/Play/ClockDial", {-130, 20});
    Picture(dial.gameObject(), "rtfHour", {110, 110}, "Sprites/Play/ClockHourHand");
    Picture(dial.gameObject(), "rtfMinute", {110, 110}, "Sprites/Play/ClockMinuteHand");
    // Shares the minute hand's sprite; the red tint tells the two apart.
    Picture(dial.gameObject(), "rtfSecond", {110, 110}, "Sprites/Play/ClockMinuteHand").SetColor({0.85f, 0.2f, 0.2f, 1});
    Label(clock, "txtDailyTime", {200, 70}, {50, 20}, 48, "00:00");
    window.txtDailyDate = Label(clock, "txtDailyDate", {420, 56}, {0, -62}, 40, "");
    // The clock takes up the same middle of the header as the level text and the dots, so it
    // starts hidden.
    clock.SetActive(false);

    Button& pass = MakeButton(content, "btnPassLevel", {110, 56}, {460, -70}, "");
    pass.targetGraphic()->SetColor({0.2f, 0.6f, 0.3f, 1});
    Label(pass.gameObject(), "Label", {110, 56}, {0, 0}, 28, "Pass");
    window.btnPassLevel = pass;
}

void BuildPlayArea(GameObject& root, GameWindow& window) {
    // The insets leave 1920 - 220 - 200 = 1500 units of height at the design size, the same height
    // as rtfBlockContent below.
    RectTransform& area =
        LayoutRects::Stretched(root, "rtfOperateRoot", {0, GameWindowLayout::PropBarHeight}, {0, -GameWindowLayout::HeaderHeight});
    window.rtfOperateRoot = area;
    GameObject& areaObject = area.gameObject();

    // The strip stands on the bottom edge and scales about it, so its middle follows the tray anchor
    // and the place row follows the board's place row at every board scale.
    GameObject& strip = GameObject::CreateWithRectTransform("rtfResultBg", &areaObject.transform());
    RectTransform& stripRect = LayoutRects::Rect(strip);
    stripRect.SetAnchorMin({0.5f, 0});
    stripRect.SetAnchorMax({0.5f, 0});
    // With the pivot on the bottom edge, scaling keeps the strip on the floor of the play area.
    // Its middle is 90 units up at scale 1 and 45 at scale 0.5; the place row, being a child,
    // scales along.
    stripRect.SetPivot({0.5f, 0});
    stripRect.SetSizeDelta(GameWindowLayout::TraySize);
    stripRect.SetAnchoredPosition({0, 0});
    Image& stripImage = strip.AddComponent<Image>();
    stripImage.SetRaycastTarget(false);
    SetSprite(stripImage, "Sprites/Play/TrayStrip");
    window.rtfResultBg = stripRect;
    GameObject& placeRow = LayoutRects::Centred(strip, "PlaceRow", {3 * GameWindowLayout::PlaceColumn, 140},
                                   {0, GameWindowLayout::PlaceRowAbove})
                               .gameObject();
    // Columns -1, 0 and 1 sit at x = -138.72, 0 and 138.72 and are named PlaceSlot0 to PlaceSlot2.
    for (int column = -1; column <= 1; ++column)
        Picture(placeRow, "PlaceSlot" + std::to_string(column + 1), {140, 140}, "Sprites/Play/PlaceSlot",
                {GameWindowLayout::PlaceColumn * static_cast<float>(column), 0});

    // A zero-size anchor around the board content: moving or scaling it carries the whole board
    // along without touching the content's own rectangle. The tray's anchor below works the same
    // way.
    RectTransform& operateAdjust = LayoutRects::Centred(areaObject, "rtfOperateAdjust", {0, 0});
    window.rtfOperateAdjust = operateAdjust;
    window.rtfBlockContent = LayoutRects::Centred(operateAdjust.gameObject(), "rtfBlockContent", {1080, 1500});

    RectTransform& resultAdjust = LayoutRects::Centred(areaObject, "rtfResultAdjust", {0, 0});
    window.rtfResultAdjust = resultAdjust;
    window.rtfResultContent = LayoutRects::Centred(resultAdjust.gameObject(), "rtfResultContent", {0, 0});

    // These containers come after the strip and the board anchor, so what they hold draws above
    // both, with rtfCurCellContent on top.
    window.rtfCellContent = LayoutRects::Centred(areaObject, "rtfCellContent", {0, 0});
    window.rtfCellEffect = LayoutRects::Centred(areaObject, "rtfCellEffect", {0, 0});
    window.rtfCurCellContent = LayoutRects::Centred(areaObject, "rtfCurCellContent", {0, 0});
}

// Builds the buttons from PropSlots, so the table's order is the order on screen.
void BuildPropBar(GameObject& root, GameWindow& window) {
    RectTransform& bar = Bar(root, "PropBar", 0, GameWindowLayout::PropBarHeight);
    Image& barImage = bar.gameObject().AddComponent<Image>();
    barImage.SetColor(PropBarColor);
    barImage.SetRaycastTarget(false);
    GameObject& content = LayoutRects::Stretched(bar.gameObject(), "PropContent").gameObject();
    for (std::size_t i = 0; i < PropSlots.size(); ++i) {
        const PropSlot& slot = PropSlots[i];
        // Centres four buttons around the middle: i = 0 to 3 gives x = -390, -130, 130 and 390.
        // The outer edges lie at 390 + 85 = 475, within the 540 units of half the design width.
        // The 1.5 is tied to four slots and must change with the table's size.
        const float x = GameWindowLayout::PropButtonSpacing * (static_cast<float>(i) - 1.5f);
        const float side = GameWindowLayout::PropButtonSide;
        Button& button = MakeButton(content, std::string("btn") + slot.name, {side, side}, {x, 0}, slot.sprite);
        GameObject& badge = Picture(button.gameObject(), std::string("ga") + slot.name + "Info", {56, 56},
                                    "Sprites/Play/Badge", BadgeCorner)
                                .gameObject();
        // Member access binds tighter than the pointer-to-member operator, so this reads
        // slot.count first and then assigns the window field it points to.
        window.*slot.count = Label(badge, std::string("txt") + slot.name + "Count", {56, 56}, {0, 0}, 32, "0");
        GameObject& lack = Picture(button.gameObject(), std::string("gaLack") + slot.name, {56, 56},
                                   "Sprites/Play/CoinMarker", BadgeCorner)
                               .gameObject();
        // The coin marker shares its corner with the count badge, so it starts hidden and leaves
        // the badge visible.
        lack.SetActive(false);
        window.*slot.button = button;
        window.*slot.badge = badge;
        window.*slot.lack = lack;
    }
}

}  // namespace

// The object must already have a rectangle transform. The window's references are filled only
// after its component has been added, so they can be relied on once this returns, not while the
// component is being added.
GameWindow& GameWindowLayout::Build(GameObject& window) {
    RectTransform& root = LayoutRects::Rect(window);
    root.SetAnchorMin({0, 0});
    root.SetAnchorMax({1, 1});
    root.SetSizeDelta({0, 0});

    auto& animator = window.AddComponent<engine::anim::Animator>();
    animator.SetController(engine::anim::AnimatorController::Load(AnimatorPath));
    auto& gameWindow = window.AddComponent<GameWindow>();
    gameWindow.gameWindowAni = animator;

    // Made before the other children so that the theme draws behind them.
    gameWindow.trThemeContent = LayoutRects::Centred(window, "trThemeContent", {1080, 1920});
    BuildPlayArea(window, gameWindow);
    BuildHeader(window, gameWindow);
    BuildPropBar(window, gameWindow);
    return gameWindow;
}
