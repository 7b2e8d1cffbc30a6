/*
 * Checks the geometry and the hierarchy of transforms. The matrix test stands alone; the others
 * build small object trees through CoreTest and compare positions, angles, scales and sizes with
 * values worked out by hand. Plain transforms are tested for world and local placement,
 * reparenting, sibling order and path lookup. Rect transforms add anchors, pivots and offsets,
 * whose results depend on the parent's rectangle, so most of those tests start from the same 200 x
 * 100 parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTest.h"
#include "engine/core/Matrix2D.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine::core::test {
namespace {

// An absolute margin. At 530, the largest coordinate used here, neighbouring floats lie about
// 0.00006 apart, so a much smaller value would fail on rounding alone.
constexpr float tolerance = 1e-4f;

// A mismatch is reported at the lines of this helper, not at the caller's, and the test goes on
// after it.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Lists the names in sibling order, so one comparison checks the order and the number of children
// together.
std::vector<std::string> ChildNames(const Transform& parent) {
    std::vector<std::string> names;
    for (int i = 0; i < parent.childCount(); ++i) names.push_back(parent.GetChild(i)->name());
    return names;
}

TEST(Matrix2DTest, ComposesAndInverts) {
    // Applies scale, then rotation, then translation: (1, 0) becomes (2, 0), turns to (0, 2) and
    // moves to (10, 2). A vector skips the translation and stays at (0, 2).
    Matrix2D turn = Matrix2D::TRS({10, 0}, 90, {2, 2});
    ExpectNear(turn.MultiplyPoint({1, 0}), {10, 2});
    ExpectNear(turn.MultiplyVector({1, 0}), {0, 2});
    // The right-hand matrix acts first: the origin moves to (0, 5), is scaled to (0, 10), turns to
    // (-10, 0) and is moved back to (0, 0).
    Matrix2D both = turn * Matrix2D::TRS({0, 5}, 0, {1, 1});
    ExpectNear(both.MultiplyPoint({0, 0}), {0, 0});
    ExpectNear(both.Inverse().MultiplyPoint(both.MultiplyPoint({3, -4})), {3, -4});
    // A scale of 0 on one axis cannot be undone, and the inverse is then the all-zero matrix.
    EXPECT_EQ(Matrix2D::TRS({1, 1}, 0, {0, 1}).Inverse(), (Matrix2D{0, 0, 0, 0, 0, 0}));
}

class TransformTest : public CoreTest {
public:
    // A parent at (100, 50, 1), turned 90 degrees, scaled 2.
    Transform& MakeParent() {
        Transform& parent = Make("Parent").transform();
        parent.SetLocalPosition({100, 50, 1});
        parent.SetLocalEulerAngles({0, 0, 90});
        parent.SetLocalScale({2, 2, 1});
        return parent;
    }
};

TEST_F(TransformTest, WorldPlacementFollowsTheParents) {
    Transform& parent = MakeParent();
    Transform& child = Make("Child", &parent.gameObject()).transform();
    child.SetLocalPosition({10, 0, 2});
    child.SetLocalEulerAngles({0, 0, 30});
    child.SetLocalScale({3, 1, 1});

    // The parent scales (10, 0) to (20, 0), turns it to (0, 20) and adds (100, 50), which gives
    // (100, 70). The depths add up to 3.
    ExpectNear(child.position(), {100, 70, 3});
    EXPECT_NEAR(child.eulerAngles().z, 120, tolerance);
    ExpectNear(child.lossyScale(), {6, 2, 1});
    ExpectNear(child.TransformPoint({1, 0, 0}).XY(), child.localToWorldMatrix().MultiplyPoint({1, 0}));
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({4, -2, 1})), {4, -2, 1});

    child.SetPosition({90, 50, 0});
    // The way back: (90, 50) lies (-10, 0) from the parent, which turns back to (0, 10) and is
    // halved to (0, 5).
    ExpectNear(child.localPosition(), {0, 5, -1});
    child.SetEulerAngles({0, 0, 45});
    // 45 - 90 = -45; the angle is not wrapped to 315.
    EXPECT_NEAR(child.localEulerAngles().z, -45, tolerance);
}

struct ReparentCase {
    const char* name;
    bool worldPositionStays;
};

class ReparentTest : public TransformTest, public ::testing::WithParamInterface<ReparentCase> {};

// Runs the same move with both settings. Keeping the world placement recomputes the local values;
// keeping the local one leaves them untouched, so the object moves in the world.
TEST_P(ReparentTest, KeepsTheWorldOrTheLocalPlacement) {
    Transform& parent = MakeParent();
    Transform& object = Make("Object").transform();
    object.SetLocalPosition({120, 40, 0});
    object.SetLocalEulerAngles({0, 0, 100});
    object.SetLocalScale({4, 4, 1});

    object.SetParent(&parent, GetParam().worldPositionStays);
    EXPECT_EQ(object.parent(), &parent);
    if (GetParam().worldPositionStays) {
        ExpectNear(object.position(), {120, 40, 0});
        EXPECT_NEAR(object.eulerAngles().z, 100, tolerance);
        ExpectNear(object.lossyScale(), {4, 4, 1});
        // The offset from the parent is (20, -10, -1). Turned back by 90 degrees it is (-10, -20),
        // and divided by the scale of 2 it is (-5, -10).
        ExpectNear(object.localPosition(), {-5, -10, -1});
    } else {
        ExpectNear(object.localPosition(), {120, 40, 0});
        EXPECT_NEAR(object.localEulerAngles().z, 100, tolerance);
        ExpectNear(object.localScale(), {4, 4, 1});
    }

    object.SetParent(nullptr, GetParam().worldPositionStays);
    EXPECT_EQ(object.parent(), nullptr);
    // Detaching has to convert the local values back, so the round trip ends where the object
    // began.
    if (GetParam().worldPositionStays) ExpectNear(object.position(), {120, 40, 0});
}

INSTANTIATE_TEST_SUITE_P(Transform, ReparentTest,
                         ::testing::Values(ReparentCase{"WorldStays", true}, ReparentCase{"LocalStays", false}),
                         [](const ::testing::TestParamInfo<ReparentCase>& info) { return info.param.name; });

TEST_F(TransformTest, ParentInsideOwnSubtreeIsRefused) {
    GameObject& top = Make("Top");
    GameObject& below = Make("Below", &top);
    // Accepting this would close a loop in the hierarchy. The call logs an error and leaves both
    // existing links alone.
    top.transform().SetParent(&below.transform());
    EXPECT_EQ(top.transform().parent(), nullptr);
    EXPECT_EQ(below.transform().parent(), &top.transform());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "SetParent"));
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    GameObject& parent = Make("Parent");
    for (const char* name : {"A", "B", "C", "D"}) Make(name, &parent);
    Transform& list = parent.transform();
    Transform& c = *list.Find("C");

    EXPECT_EQ(c.GetSiblingIndex(), 2);
    c.SetAsFirstSibling();
    EXPECT_EQ(ChildNames(list), (std::vector<std::string>{"C", "A", "B", "D"}));
    c.SetAsLastSibling();
    EXPECT_EQ(ChildNames(list), (std::vector<std::string>{"A", "B", "D", "C"}));
    // The index is the place in the resulting list, counted after the child has been taken out of
    // its old one.
    c.SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(list), (std::vector<std::string>{"A", "C", "B", "D"}));
    // An index past the end means the last place.
    list.Find("A")->SetSiblingIndex(99);
    EXPECT_EQ(ChildNames(list), (std::vector<std::string>{"C", "B", "D", "A"}));
    EXPECT_EQ(c.GetSiblingIndex(), 0);

    Make("E").transform().SetParent(&list);
    EXPECT_EQ(ChildNames(list).back(), "E");
    // There are five children now, so 4 is the last valid index. GetChild logs an error and
    // returns null beyond it.
    EXPECT_EQ(list.GetChild(5), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "out of range"));
}

// Roots have no parent to keep their order, so the check reads it from the scene's root list.
TEST_F(TransformTest, RootObjectsHaveASiblingOrderToo) {
    Transform& first = Make("First").transform();
    Transform& second = Make("Second").transform();
    second.SetAsFirstSibling();
    std::vector<GameObject*> roots = first.gameObject().scene().GetRootGameObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], &second.gameObject());
    EXPECT_EQ(first.GetSiblingIndex(), 1);
}

TEST_F(TransformTest, FindFollowsPathsOfChildNames) {
    GameObject& window = Make("Window");
    GameObject& content = Make("Content", &window);
    Make("Ok", &Make("Buttons", &content), false);
    EXPECT_EQ(window.transform().Find("Content"), &content.transform());
    ASSERT_NE(window.transform().Find("Content/Buttons/Ok"), nullptr);
    EXPECT_EQ(window.transform().Find("Content/Buttons/Ok")->name(), "Ok");
    // Each part of a path is matched against direct children only. Buttons is a grandchild of the
    // window, so its bare name is not enough.
    EXPECT_EQ(window.transform().Find("Buttons"), nullptr);
    EXPECT_EQ(window.transform().Find("Content/Nope"), nullptr);
    EXPECT_EQ(window.transform().Find(""), nullptr);
    EXPECT_TRUE(content.transform().IsChildOf(window.transform()));
    EXPECT_EQ(&content.transform().root(), &window.transform());
}

class RectTransformTest : public CoreTest {
public:
    // A 200 x 100 canvas-like parent with its pivot in the middle, at the origin.
    RectTransform& MakeParent() {
        // The object already has a RectTransform, and AddComponent then returns the existing one,
        // so this is a way to fetch it.
        auto& parent = GameObject::CreateWithRectTransform("Parent").AddComponent<RectTransform>();
        parent.SetSizeDelta({200, 100});
        return parent;
    }
    // A new child is anchored to the parent's centre, has its pivot in its own centre and measures
    // 100 x 100, as long as a test changes none of this.
    RectTransform& MakeChild(RectTransform& parent) {
        return GameObject::CreateWithRectTransform("Child", &parent).AddComponent<RectTransform>();
    }
};

// The first five vectors are the settings; localPosition and rect are the expected results. The
// rect is measured from the child's own pivot, not from the parent.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector3 localPosition;
    Rect rect;
};

class AnchorTest : public RectTransformTest, public ::testing::WithParamInterface<AnchorCase> {};

// The size is the anchor span plus sizeDelta. The pivot picks a point within the anchor span, and
// anchoredPosition is added to it to give the local position. The rect then begins at minus pivot
// times size.
TEST_P(AnchorTest, LaysOutInTheParentRectangle) {
    const AnchorCase& c = GetParam();
    RectTransform& child = MakeChild(MakeParent());
    child.SetAnchorMin(c.anchorMin);
    child.SetAnchorMax(c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetAnchoredPosition(c.anchoredPosition);
    child.SetSizeDelta(c.sizeDelta);
    ExpectNear(child.localPosition(), c.localPosition);
    Rect rect = child.rect();
    EXPECT_NEAR(rect.x, c.rect.x, tolerance);
    EXPECT_NEAR(rect.y, c.rect.y, tolerance);
    EXPECT_NEAR(rect.width, c.rect.width, tolerance);
    EXPECT_NEAR(rect.height, c.rect.height, tolerance);
}

// The parent reaches from (-100, -50) to (100, 50). In StretchedAcrossTheTop the anchors span 200
// x 0 along y = 50, so the size is 200 x 30. The pivot (0.5, 1) picks (0, 50), the offset of -10
// lowers it to (0, 40), and the rect begins at (-100, -30).
const AnchorCase anchorCases[] = {
    {"CentredPoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 5}, {50, 20}, {10, 5, 0}, {-25, -10, 50, 20}},
    {"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 20}, {-90, -40, 0}, {0, 0, 50, 20}},
    {"TopRightCornerPivotTopRight", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 30}, {95, 45, 0}, {-40, -30, 40, 30}},
    {"StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {0, 0, 0}, {-90, -45, 180, 90}},
    {"StretchedAcrossTheTop", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, {0, 40, 0}, {-100, -30, 200, 30}},
    {"StretchedOffCentrePivot", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {-100, -50, 0}, {0, 0, 200, 100}},
};

INSTANTIATE_TEST_SUITE_P(RectTransform, AnchorTest, ::testing::ValuesIn(anchorCases),
                         [](const ::testing::TestParamInfo<AnchorCase>& info) { return info.param.name; });

TEST_F(RectTransformTest, OffsetsMoveOneEdgeAndKeepTheOther) {
    RectTransform& child = MakeChild(MakeParent());
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -40});
    ExpectNear(child.offsetMin(), {10, 20});
    ExpectNear(child.offsetMax(), {-30, -40});
    // sizeDelta is offsetMax minus offsetMin: -30 - 10 = -40 and -40 - 20 = -60. With a centred
    // pivot, anchoredPosition is offsetMin plus half of that, (-10, -10), and the size is 200 - 40
    // by 100 - 60.
    ExpectNear(child.sizeDelta(), {-40, -60});
    ExpectNear(child.anchoredPosition(), {-10, -10});
    Rect rect = child.rect();
    EXPECT_NEAR(rect.width, 160, tolerance);
    EXPECT_NEAR(rect.height, 40, tolerance);
    // Moving the lower left corner changes both the size and the anchored position, and must do so
    // without shifting the opposite corner.
    child.SetOffsetMin({0, 0});
    ExpectNear(child.offsetMax(), {-30, -40});
}

TEST_F(RectTransformTest, WorldCornersGoClockwiseFromBottomLeft) {
    RectTransform& parent = MakeParent();
    parent.SetLocalPosition({500, 300, 0});
    parent.SetLocalScale({2, 2, 1});
    RectTransform& child = MakeChild(parent);
    child.SetSizeDelta({20, 10});
    child.SetAnchoredPosition({5, 0});
    Vector3 corners[4];
    child.GetWorldCorners(corners);
    // The child's centre lies at 500 + 2 * 5 = 510, and its doubled half size is 20 x 10, so it
    // reaches from (490, 290) to (530, 310).
    ExpectNear(corners[0], {490, 290, 0});
    ExpectNear(corners[1], {490, 310, 0});
    ExpectNear(corners[2], {530, 310, 0});
    ExpectNear(corners[3], {530, 290, 0});
}

TEST_F(RectTransformTest, SizeWithCurrentAnchors) {
    RectTransform& parent = MakeParent();
    RectTransform& stretched = MakeChild(parent);
    stretched.SetAnchorMin({0, 0});
    stretched.SetAnchorMax({1, 1});
    stretched.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
    stretched.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 120);
    // The call sets the final size and derives sizeDelta from the anchor span: 150 - 200 = -50 and
    // 120 - 100 = 20.
    ExpectNear(stretched.sizeDelta(), {-50, 20});
    RectTransform& point = MakeChild(parent);
    point.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 33);
    // With both anchors on one point the span is 0, so sizeDelta equals the size. The height keeps
    // its initial 100.
    ExpectNear(point.sizeDelta(), {33, 100});
    EXPECT_NEAR(point.rect().width, 33, tolerance);
}

TEST_F(RectTransformTest, ChildFollowsWhenTheParentResizes) {
    RectTransform& parent = MakeParent();
    RectTransform& corner = MakeChild(parent);
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    ExpectNear(corner.position(), {100, 50, 0});
    parent.SetSizeDelta({400, 100});
    // The right edge moves from 100 to 200 because the parent grows around its central pivot. The
    // child follows without being touched itself.
    ExpectNear(corner.position(), {200, 50, 0});
}

TEST_F(RectTransformTest, SettingThePositionMovesTheAnchoredPosition) {
    RectTransform& child = MakeChild(MakeParent());
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({0, 0});
    child.SetLocalPosition({-60, -20, 3});
    // The anchors sit at the parent's lower left corner, (-100, -50), so (-60, -20) lies (40, 30)
    // away from it. The depth has no anchored counterpart and is kept as given.
    ExpectNear(child.anchoredPosition(), {40, 30});
    ExpectNear(child.localPosition(), {-60, -20, 3});
}

TEST_F(RectTransformTest, AddingARectTransformReplacesThePlainOne) {
    GameObject& object = Make("Panel");
    Make("Inside", &object);
    object.transform().SetLocalPosition({7, 8, 0});
    object.transform().SetLocalScale({2, 2, 1});
    Ref<Transform> plain = object.transform();

    // The old transform is destroyed here, so references taken before this call must not be used
    // after it. Position, scale and children carry over to the new one.
    RectTransform& rect = object.AddComponent<RectTransform>();
    EXPECT_FALSE(plain);
    EXPECT_EQ(&object.transform(), &rect);
    EXPECT_EQ(object.GetComponents<Transform>().size(), 1u);
    ExpectNear(rect.localPosition(), {7, 8, 0});
    ExpectNear(rect.localScale(), {2, 2, 1});
    EXPECT_EQ(rect.childCount(), 1);
    EXPECT_EQ(&object.AddComponent<RectTransform>(), &rect);
    // A RectTransform counts as a Transform, so asking for the plain type returns it too and does
    // not replace it.
    EXPECT_EQ(&object.AddComponent<Transform>(), &rect);
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPositionUnderARectParent) {
    RectTransform& parent = MakeParent();
    parent.SetLocalPosition({50, 50, 0});
    auto& loose = GameObject::CreateWithRectTransform("Loose").AddComponent<RectTransform>();
    loose.SetLocalPosition({80, 20, 0});
    loose.SetParent(&parent);
    ExpectNear(loose.position(), {80, 20, 0});
    // (80, 20) - (50, 50) = (30, -30). The anchors are at the parent's centre, so the anchored
    // position equals the local one.
    ExpectNear(loose.anchoredPosition(), {30, -30});
}

}  // namespace
}  // namespace engine::core::test
