/*
 * Registers builder functions for the board's pieces under the paths their users ask for. A
 * builder takes the root object it is given, sizes it through Centred, hangs its pictures below it
 * through Picture and, for all but the themes, adds the piece's own component. The references that
 * component needs are filled in the same function, so a part added or renamed here has to be wired
 * here as well.
 */
#include "play/PlayTemplates.h"

#include <string>

#include "app/ResourceManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ugui/Image.h"
#include "play/Block.h"
#include "play/Cell.h"
#include "play/CellExplode.h"
#include "play/GameData.h"
#include "play/GoldEffect.h"
#include "play/LevelPoint.h"

using engine::core::GameObject;
using engine::core::Ref;
using engine::core::RectTransform;
using engine::core::Vector2;
using engine::ugui::Image;

namespace {

// The designer's numbers of the board's pieces.
constexpr Vector2 PlayAreaSize{1080, 1500};
constexpr Vector2 DesignSize{1080, 1920};
constexpr float TileSide = 136;
constexpr float ChipSide = 40;
constexpr float ChipClipLength = 0.3f;
constexpr float DotSide = 36;
constexpr int SparkCount = 12;
constexpr float BurstDuration = 0.5f;

// Anchors and pivot all sit at the middle, so the size delta is the real size whatever the
// parent's size, and an anchored position counts from the parent's centre.
RectTransform& Centred(GameObject& object, Vector2 size) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    return rect;
}

// An image child of the given size showing the sprite at path (none when the path is empty).
Image& Picture(GameObject& parent, std::string name, Vector2 size, const std::string& spritePath,
               Vector2 position = {0, 0}) {
    GameObject& child = GameObject::CreateWithRectTransform(std::move(name), &parent.transform());
    Centred(child, size).SetAnchoredPosition(position);
    auto& image = child.AddComponent<Image>();
    // These pictures are decoration, so they must not take presses meant for what lies behind or
    // around them.
    image.SetRaycastTarget(false);
    if (!spritePath.empty()) {
        // A sprite that cannot be loaded leaves the image in place without one, so the references
        // to it stay valid.
        if (auto sprite = ResourceManager::LoadResource<engine::render::Sprite>(spritePath, true))
            image.SetSprite(*sprite);
    }
    return image;
}

void BuildBlock(GameObject& root) {
    auto& rect = Centred(root, PlayAreaSize);
    auto& block = root.AddComponent<Block>();
    block.rtf = Ref<RectTransform>(rect);
}

// Face, icon, gold frame, chips and shade are siblings under Content, and later siblings draw over
// earlier ones. The creation order is therefore the layering: moving the shade up would let the
// icon show undimmed over it.
void BuildCell(GameObject& root) {
    auto& rect = Centred(root, {TileSide, TileSide});
    GameObject& content = GameObject::CreateWithRectTransform("Content", &root.transform());
    Centred(content, {TileSide, TileSide});
    Picture(content, "Face", {TileSide, TileSide}, "Sprites/Play/TileFace");
    Image& icon = Picture(content, "Icon", {TileSide, TileSide}, "");
    Image& frame = Picture(content, "MaskBoard", {TileSide, TileSide}, "");
    Image& gold = Picture(frame.gameObject(), "MaskContent", {TileSide, TileSide}, "");
    auto& cell = root.AddComponent<Cell>();
    // The chips fly off the corners the mask breaks at, the last layer's from the centre.
    const Vector2 chipPlaces[] = {{0, 0}, {-40, -40}, {40, -40}, {40, 40}};
    for (int i = 0; i < 4; ++i) {
        Image& chip = Picture(content, "Chip" + std::to_string(i), {ChipSide, ChipSide}, "Sprites/Play/GoldChip",
                              chipPlaces[i]);
        chip.gameObject().SetActive(false);
        cell.gaChips.emplace_back(chip.gameObject());
        // Object and clip are added in the same pass, so index i of gaChips and of clipChips
        // belong together; Chip0 is the centre one.
        cell.clipChips.emplace_back("Chip" + std::to_string(i), ChipClipLength);
    }
    Image& shade = Picture(content, "Shade", {TileSide, TileSide}, "Sprites/Play/TileShade");
    // Clear until its first fade in.
    shade.SetColor({1, 1, 1, 0});
    shade.gameObject().SetActive(false);
    // The gold picture is a child of the frame, so switching off the frame hides both.
    frame.gameObject().SetActive(false);
    cell.rtf = Ref<RectTransform>(rect);
    cell.tfContent = Ref<engine::core::Transform>(content.transform());
    cell.icon = Ref<Image>(icon);
    cell.shade = Ref<Image>(shade);
    cell.imgMaskBoard = Ref<Image>(frame);
    cell.imgMaskContent = Ref<Image>(gold);
}

// A one-shot burst: with no rate over time, the 12 sparks at time 0 are the whole emission. They
// live 0.3 to 0.5 seconds, so the last is gone when the 0.5 second duration ends. It does not play
// on awake, so it has to be started through the CellExplode reference.
void BuildCellExplode(GameObject& root) {
    Centred(root, {TileSide, TileSide});
    auto& effect = root.AddComponent<engine::anim::ParticleSystem>();
    effect.main.duration = BurstDuration;
    effect.main.looping = false;
    effect.main.playOnAwake = false;
    effect.main.startLifetime = {0.3f, BurstDuration};
    effect.main.startSpeed = {250, 450};
    effect.main.startSize = {14, 24};
    effect.main.startColor = engine::anim::ColorRange({1, 0.85f, 0.35f, 1}, {1, 1, 0.8f, 1});
    effect.emission.rateOverTime = 0;
    effect.emission.bursts = {engine::anim::ParticleBurst{0, SparkCount, 1, 0.01f}};
    effect.shape.shape = engine::anim::ParticleShape::Circle;
    effect.shape.radius = 20;
    if (auto* renderer = root.GetComponent<engine::anim::ParticleSystemRenderer>()) {
        if (auto spark = ResourceManager::LoadResource<engine::render::Sprite>("Sprites/Play/Spark", true))
            renderer->SetSprite(*spark);
    }
    auto& burst = root.AddComponent<CellExplode>();
    burst.effect = Ref<engine::anim::ParticleSystem>(effect);
}

// Both pictures stay active here, and Solid, the later sibling, covers Empty until one of them is
// switched off.
void BuildLevelPoint(GameObject& root) {
    Centred(root, {DotSide, DotSide});
    auto& dot = root.AddComponent<LevelPoint>();
    dot.gaEmpty = Ref<GameObject>(Picture(root, "Empty", {DotSide, DotSide}, "Sprites/Play/DotRinged").gameObject());
    dot.gaSolid = Ref<GameObject>(Picture(root, "Solid", {DotSide, DotSide}, "Sprites/Play/DotSolid").gameObject());
}

}  // namespace

void PlayTemplates::RegisterPlayTemplates() {
    engine::core::Templates::Register(BlockPath, BuildBlock);
    engine::core::Templates::Register(CellPath, BuildCell);
    engine::core::Templates::Register(CellExplodePath, BuildCellExplode);
    engine::core::Templates::Register(LevelPointPath, BuildLevelPoint);
    GoldEffect::RegisterTemplate();
    for (const auto& [id, row] : GameData::ThemeConfigInfoDic()) {
        const std::string background = "Sprites/Theme/背景" + std::to_string(id);
        // The lambda outlives this pass of the loop, so it holds its own copy of the sprite path.
        // The row's prefabName picks the template path while its id picks the sprite: id 3 shows
        // "Sprites/Theme/背景3". Rows that join the table later have no template until this runs
        // again.
        engine::core::Templates::Register("Theme/" + row.prefabName, [background](GameObject& root) {
            Centred(root, DesignSize);
            Picture(root, "Background", DesignSize, background);
        });
    }
}
