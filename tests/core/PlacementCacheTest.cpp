/*
 * Checks that world matrices, positions and rects stay right after a transform changes, by
 * comparing two trees built alike. A table supplies the changes, each of which is applied to both
 * trees; Read then collects the placements of matching objects side by side. No absolute
 * coordinates are written down, so the test states agreement between the two trees and not
 * particular values. The order of reading, changing and building in the test body is what makes
 * the second tree a reference.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "CoreTest.h"
#include "engine/core/Matrix2D.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace engine::core::test {
namespace {

// Root (rect) > Middle (rect, stretched) > Plain (plain transform) > Leaf (rect, stretched), and a
// loose rect object to move things under.
struct Tree {
    // The pointers don't own the objects; the test only uses them while the objects are alive.
    GameObject* root;
    GameObject* middle;
    GameObject* plain;
    GameObject* leaf;
    GameObject* loose;

    // The fixed order lets index i mean the same object in both trees.
    std::vector<GameObject*> All() const { return {root, middle, plain, leaf, loose}; }
};

Tree Build() {
    Tree tree{};
    tree.root = &GameObject::CreateWithRectTransform("Root");
    // The cast is valid because the object was created with a RectTransform.
    auto& root = static_cast<RectTransform&>(tree.root->transform());
    root.SetSizeDelta({400, 300});
    root.SetLocalPosition({50, 60, 1});
    tree.middle = &GameObject::CreateWithRectTransform("Middle", &root);
    auto& middle = static_cast<RectTransform&>(tree.middle->transform());
    // The anchors span 0.9 - 0.1 = 0.8 of the parent's width and 0.7 - 0.2 = 0.5 of its height, so
    // a new size of Root has to reach Middle as well.
    middle.SetAnchorMin({0.1f, 0.2f});
    middle.SetAnchorMax({0.9f, 0.7f});
    middle.SetSizeDelta({-10, 4});
    middle.SetAnchoredPosition({5, -3});
    // A transform without a rect between two that have one: changes above must still travel
    // through it to Leaf.
    tree.plain = &GameObject::Create("Plain", &middle);
    tree.plain->transform().SetLocalPosition({7, 8, 0});
    tree.leaf = &GameObject::CreateWithRectTransform("Leaf", &tree.plain->transform());
    auto& leaf = static_cast<RectTransform&>(tree.leaf->transform());
    leaf.SetAnchorMin({0, 0});
    leaf.SetAnchorMax({1, 1});
    leaf.SetSizeDelta({20, 10});
    tree.loose = &GameObject::CreateWithRectTransform("Loose");
    tree.loose->transform().SetLocalPosition({-30, 12, 0});
    // The rotation makes reparenting with the world placement kept a real conversion, not a mere
    // shift.
    tree.loose->transform().SetLocalEulerAngles({0, 0, 45});
    return tree;
}

// Unchecked cast: only for objects that have a RectTransform, which Plain doesn't at first.
RectTransform& RectOf(GameObject* object) { return static_cast<RectTransform&>(object->transform()); }

struct Placement {
    Matrix2D world;
    Vector3 position;
    // Stays at its default for an object without a RectTransform.
    Rect rect;
};

Placement Read(GameObject* object) {
    // The transform is asked of the object on each read and not stored in the tree, since one
    // change adds a RectTransform to Plain.
    const Transform& at = object->transform();
    Placement read{at.localToWorldMatrix(), at.position(), {}};
    // Tested at the time of reading, so Plain's rect is compared too once it has one.
    if (at.IsRectTransform()) read.rect = static_cast<const RectTransform&>(at).rect();
    return read;
}

struct ChangeCase {
    std::string name;
    std::function<void(Tree&)> change;
};

// GoogleTest prints the parameter with this; without it a failure would show raw bytes.
std::ostream& operator<<(std::ostream& out, const ChangeCase& c) { return out << c.name; }

class PlacementCacheTest : public CoreTest, public ::testing::WithParamInterface<ChangeCase> {};

// The same change on a tree whose placements were all read before (so cached) and on a fresh tree
// read only afterwards: every placement must agree.
TEST_P(PlacementCacheTest, CachedPlacementsFollowTheChange) {
    Tree warm = Build();
    // The results are dropped; the calls matter because they leave values cached in every object.
    for (GameObject* object : warm.All()) Read(object);
    GetParam().change(warm);
    // Built only after the first tree was changed, and left unread until the final comparison.
    Tree cold = Build();
    GetParam().change(cold);
    const std::vector<GameObject*> warmObjects = warm.All(), coldObjects = cold.All();
    for (std::size_t i = 0; i < warmObjects.size(); ++i) {
        // Names the object in a failure message, as the loop compares five of them.
        SCOPED_TRACE(warmObjects[i]->name());
        const Placement seen = Read(warmObjects[i]), fresh = Read(coldObjects[i]);
        EXPECT_EQ(seen.world, fresh.world);
        EXPECT_EQ(seen.position, fresh.position);
        EXPECT_EQ(seen.rect, fresh.rect);
    }
}

// Each change runs twice, once per tree, so it may touch only the tree it is given. The cases go
// from local and world setters through rect settings to reparenting, a change of transform type,
// sibling order and setting equal values.
const std::vector<ChangeCase> changeCases = {
    {"LeafPosition", [](Tree& t) { t.leaf->transform().SetLocalPosition({3, 4, 2}); }},
    {"PlainPosition", [](Tree& t) { t.plain->transform().SetLocalPosition({-9, 1, 0}); }},
    {"MiddleRotation", [](Tree& t) { t.middle->transform().SetLocalEulerAngles({0, 0, 30}); }},
    {"RootScale", [](Tree& t) { t.root->transform().SetLocalScale({2, 0.5f, 1}); }},
    {"RootWorldPosition", [](Tree& t) { t.root->transform().SetPosition({-100, 20, 0}); }},
    {"MiddleWorldRotation", [](Tree& t) { t.middle->transform().SetEulerAngles({0, 0, 10}); }},
    {"RootSize", [](Tree& t) { RectOf(t.root).SetSizeDelta({800, 100}); }},
    {"RootSizeAlongAxis",
     [](Tree& t) { RectOf(t.root).SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50); }},
    {"MiddleAnchors",
     [](Tree& t) {
         // Two setters follow each other with no read by the test between them, so the second
         // meets placements already out of date.
         RectOf(t.middle).SetAnchorMin({0, 0});
         RectOf(t.middle).SetAnchorMax({0.5f, 1});
     }},
    {"MiddlePivot", [](Tree& t) { RectOf(t.middle).SetPivot({0, 1}); }},
    {"MiddleAnchoredPosition", [](Tree& t) { RectOf(t.middle).SetAnchoredPosition({40, 40}); }},
    {"MiddleOffsets",
     [](Tree& t) {
         RectOf(t.middle).SetOffsetMin({-20, -5});
         RectOf(t.middle).SetOffsetMax({15, 25});
     }},
    {"PlainUnderLooseKeepingTheWorld", [](Tree& t) { t.plain->transform().SetParent(&t.loose->transform(), true); }},
    {"PlainUnderLooseKeepingTheLocal", [](Tree& t) { t.plain->transform().SetParent(&t.loose->transform(), false); }},
    {"LeafStraightUnderTheRoot", [](Tree& t) { t.leaf->transform().SetParent(&t.root->transform(), false); }},
    {"MiddleToTheSceneRoots", [](Tree& t) { t.middle->transform().SetParent(nullptr, false); }},
    {"LooseUnderTheLeaf", [](Tree& t) { t.loose->transform().SetParent(&t.leaf->transform(), true); }},
    {"PlainBecomesARectTransform", [](Tree& t) { t.plain->AddComponent<RectTransform>(); }},
    {"SiblingMoves",
     [](Tree& t) {
         // A new sibling and a new order must leave the placements alone. Loose has no parent, so
         // it moves among the scene roots.
         GameObject::CreateWithRectTransform("Other", &t.root->transform());
         t.middle->transform().SetAsLastSibling();
         t.loose->transform().SetAsFirstSibling();
     }},
    {"SameValuesAgain",
     [](Tree& t) {
         // Writes back the values just read; the placements must come out as if nothing had been
         // set.
         RectOf(t.middle).SetAnchoredPosition(RectOf(t.middle).anchoredPosition());
         t.root->transform().SetLocalScale(t.root->transform().localScale());
     }},
};

INSTANTIATE_TEST_SUITE_P(Transform, PlacementCacheTest, ::testing::ValuesIn(changeCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine::core::test
