#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace engine::anim {
class Animator;
enum class AnimatorParameterType;
}  // namespace engine::anim

// Small helpers over engine and standard types: list shuffling and sorting, text measures,
// animator queries, child search, transform setters, 2D aiming and overlap, day and month counts,
// random jitter, number and time texts. Main thread only (engine objects and random source).
class Extensions {
public:
    // Fisher-Yates from the end. With a seed, the same seed and length give the same permutation;
    // without one, the draws come from the engine's random source.
    template <class T>
    static void Shuffle(std::vector<T>& list, std::optional<int> seed = std::nullopt);
    // Greatest first, by the elements' own comparison; equal elements may change places.
    template <class T>
    static void SortDescend(std::vector<T>& list);

    // Characters outside ASCII and the question mark count 3, every other character 1.
    static int LengthASCIIEncoding(std::string_view str);
    // The longest leading part weighing at most len, where a character above U+00FF weighs 2 per
    // UTF-16 unit and any other 1; the whole text when its UTF-8 length is at most len. Never cuts
    // inside a character.
    static std::string SubASCIIEncodingString(std::string_view str, int len);
    // The non-empty parts between occurrences of c.
    static std::vector<std::string> SplitChar(std::string_view str, char32_t c);

    // Animator queries, layer 0. HasParameter needs the name and the type to match.
    static bool HasParameter(const engine::anim::Animator& animator, std::string_view parameterName,
                             engine::anim::AnimatorParameterType parameterType);
    // The first clip of the controller with that name; 0 when there is none.
    static float GetAnimationClipLength(const engine::anim::Animator& animator, std::string_view clipName);
    static float GetCurAnimationClipLength(const engine::anim::Animator& animator);
    // The state being moved to; transitions are immediate, so there is none and this reads 0.
    static float GetNextAnimatorClipInfo(const engine::anim::Animator& animator);

    // childName is first tried as a path below parent, then searched depth first in child order.
    static engine::core::Transform* FindChildRecursive(const engine::core::Transform& parent,
                                                       std::string_view childName);
    // The T of the found child; null, with an error, when there is no such child.
    template <class T>
    static T* FindComponentRecursive(const engine::core::Transform& parent, std::string_view childName);
    template <class T>
    static T* FindComponentRecursive(const engine::core::GameObject& parent, std::string_view childName) {
        return FindComponentRecursive<T>(parent.transform(), childName);
    }
    // The T of the found child's object; null when there is no such child.
    template <class T>
    static T* GetComponentInChildren(const engine::core::Transform& parent, std::string_view childName);
    // Destroys (at the end of the frame) every T on the found child and adds a fresh one; null when
    // there is no such child.
    template <class T>
    static T* AddSingleComponentToChild(const engine::core::Transform& parent, std::string_view childName);

    // normalize: the world placement is not kept and the local one is reset (position zero, scale
    // one, rotation zero); otherwise the world position stays.
    static void ResetParent(engine::core::Transform& child, engine::core::Transform* parent, bool normalize);
    // The same, resetting the anchored position in place of the local position.
    static void ResetParent(engine::core::RectTransform& child, engine::core::Transform* parent, bool normalize);

    static void SetX(engine::core::Transform& transform, float x);
    static void SetY(engine::core::Transform& transform, float y);
    static void SetZ(engine::core::Transform& transform, float z);
    // World x and y from target, z kept.
    static void SetPosition2D(engine::core::Transform& transform, engine::core::Vector3 target);
    static void SetLocalX(engine::core::Transform& transform, float x);
    static void SetLocalY(engine::core::Transform& transform, float y);
    static void SetLocalZ(engine::core::Transform& transform, float z);
    static void MoveLocalX(engine::core::Transform& transform, float deltaX);
    static void MoveLocalY(engine::core::Transform& transform, float deltaY);
    static void MoveLocalZ(engine::core::Transform& transform, float deltaZ);
    static void MoveLocalXYZ(engine::core::Transform& transform, float deltaX, float deltaY, float deltaZ);
    static void SetLocalScaleX(engine::core::Transform& transform, float x);
    static void SetLocalScaleY(engine::core::Transform& transform, float y);
    static void SetLocalScaleZ(engine::core::Transform& transform, float z);
    static void SetLocalEulerAngleX(engine::core::Transform& transform, float x);
    static void SetLocalEulerAngleY(engine::core::Transform& transform, float y);
    static void SetLocalEulerAngleZ(engine::core::Transform& transform, float z);

    // Turns the object about z so that, with angle 0, its up direction points at the target.
    static void LookAt2D(engine::core::Transform& transform, engine::core::Vector3 target, float angle = 0);
    static void LookAt2D(engine::core::Transform& transform, const engine::core::Transform& target, float angle = 0);
    static engine::core::Rect WorldRect(const engine::core::RectTransform& rectTransform);
    // Touching edges do not overlap.
    static bool Overlaps(const engine::core::RectTransform& a, const engine::core::RectTransform& b);
    // allowInverse first turns rectangles of negative width or height the right way round.
    static bool Overlaps(const engine::core::RectTransform& a, const engine::core::RectTransform& b, bool allowInverse);
    static float GetAngleBelow180(float angle);

    // Whole days from 1970-01-01 00:00 to dateTime, read without a zone, cut toward zero.
    static int DaySince1970(const engine::core::DateTime& dateTime);
    // January 1970 is 1.
    static int MonthSince1970(const engine::core::DateTime& dateTime);
    // number plus an engine random number in [-delta, delta].
    static float Delta(float number, float delta);
    static float DeltaPercent(float number, float percent);

    // 1000 or less as it is, then "1.5k", "2.5m", "1.0g" (one decimal, cut).
    static std::string ToPriceString(std::int64_t num);
    static std::string ToCoinPrice(std::int64_t price);
    // Cents as "$12.05" (the "$" with includeUint).
    static std::string ToCashString(int cash, bool includeUint);
    // "1 : 02 : 03" for 3723 with separator " "; hours are not wrapped.
    static std::string SecondsToTimeString(std::int64_t num, std::string_view separator);
    static std::string MillisecondToTimeString(std::int64_t num, std::string_view separator);
    // Minutes of the hour and seconds: "02:03" for 3723.
    static std::string SecondsToShortTimeString(std::int64_t num);
    static std::string ToTimeString(float num);
    static std::string ToShortTimeString(float num);
    // A fraction as "12.34%", rounded up to the hundredth of a percent.
    static std::string ToPercentage(float num);
    // Ten-thousandths as "12.34%".
    static std::string ToPercentageW(int num);
    // A date text as "2024年3月5日"; empty, with an error, for a text that is not a date.
    static std::string ToJapanTime(std::string_view str);

private:
    // Draws an index in [0, bound) for one shuffle.
    using IndexSource = std::function<int(int)>;
    static IndexSource MakeIndexSource(std::optional<int> seed);
    static void ReportMissingChild(const engine::core::Transform& parent, std::string_view childName);
};

template <class T>
void Extensions::Shuffle(std::vector<T>& list, std::optional<int> seed) {
    if (list.size() < 2) return;
    IndexSource next = MakeIndexSource(seed);
    for (std::size_t n = list.size(); n >= 2; --n) {
        const auto r = static_cast<std::size_t>(next(static_cast<int>(n)));
        using std::swap;
        swap(list[r], list[n - 1]);
    }
}

template <class T>
void Extensions::SortDescend(std::vector<T>& list) {
    std::sort(list.begin(), list.end(), [](const T& a, const T& b) { return b < a; });
}

template <class T>
T* Extensions::FindComponentRecursive(const engine::core::Transform& parent, std::string_view childName) {
    engine::core::Transform* child = FindChildRecursive(parent, childName);
    if (!child) {
        ReportMissingChild(parent, childName);
        return nullptr;
    }
    return child->GetComponent<T>();
}

template <class T>
T* Extensions::GetComponentInChildren(const engine::core::Transform& parent, std::string_view childName) {
    engine::core::Transform* child = FindChildRecursive(parent, childName);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

template <class T>
T* Extensions::AddSingleComponentToChild(const engine::core::Transform& parent, std::string_view childName) {
    engine::core::Transform* child = FindChildRecursive(parent, childName);
    if (!child) return nullptr;
    engine::core::GameObject& object = child->gameObject();
    for (T* existing : object.GetComponents<T>()) engine::core::Object::Destroy(existing);
    return &object.AddComponent<T>();
}
