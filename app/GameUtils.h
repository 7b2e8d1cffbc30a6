#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/toolkit/Component.h"
#include "engine/toolkit/Path.h"

namespace engine::core {
class GameObject;
}
namespace engine::toolkit {
class Button;
class Element;
class TextField;
}  // namespace engine::toolkit
namespace GamePackage {
class UI_CoinLiveFurniture;
class UI_CradCom;
}  // namespace GamePackage

// Helpers of the home screens: localised texts from the key each object carries as its data, the
// currency bar and its count-up, effects inside screens, cards, generated components, positions and
// curved paths. Everything runs on the main thread.
class GameUtils {
public:
    // The package of the last SetLang; loaders localised through SetObjectLang show its items.
    static inline std::string packageName;

    // The object's key (its data) looked up and put in. No key: an error line, the object unchanged.
    static void SetLang(engine::toolkit::Element* gObject, std::string_view package);
    // The key's text as a format of the values {0}, {1}, {2}.
    static void SetLangFormat(engine::toolkit::Element* gObject, std::string_view value0);
    static void SetLangFormat(engine::toolkit::Element* gObject, std::string_view value0, std::string_view value1);
    static void SetLangFormat(engine::toolkit::Element* gObject, std::string_view value0, std::string_view value1,
                              std::string_view value2);
    // Texts take it as their text, loaders as the item of that name in packageName, buttons as their
    // title; other objects and null are left alone.
    static void SetObjectLang(engine::toolkit::Element* gObject, const std::string& text);

    // Wires the three buttons (one handler each however often it is called), then SetVolumesNum(-1).
    static void SetVolumes(GamePackage::UI_CoinLiveFurniture* bar);
    // Refreshes the bar; ani 0 counts both balances up, 1 the furniture coins, 2 the coins, any other
    // value sets both at once.
    static void SetVolumesNum(GamePackage::UI_CoinLiveFurniture* bar, int ani);
    // Counts the field's number to value over 0.5 s of real time (also while the game is paused) and
    // ends on value exactly; without ani, or from the same number, it sets value at once. A text that
    // is no number counts from 0.
    static engine::core::Routine CoinsValueChange(engine::core::Ref<engine::toolkit::TextField> text, float value,
                                                  bool ani, std::string format);
    // Starts CoinsValueChange on the home-screen manager, first stopping the field's running one, so
    // the newest refresh always sets the final text.
    static void StartCountUp(engine::toolkit::TextField& text, float value, bool ani, std::string_view format);

    // The template path + "/" + effectName inside the container's first child, a graph made visible,
    // at pos + (0, 0, zDepth). Null, with an error, without template or graph.
    static engine::core::GameObject* LoadModel_Effect(engine::toolkit::Component* container, std::string_view path,
                                                      std::string_view effectName, engine::core::Vector3 pos,
                                                      int zDepth);
    // Icon and localised name of the card's lottery row; an unknown id is logged and changes nothing.
    static void SetCardContent(GamePackage::UI_CradCom* card, int id);

    // T made by its CreateInstance and added to parent. Null, adding nothing, when parent is null, the
    // package lacks it or it cannot be bound (logged).
    template <class T>
    static T* CreateItem(engine::toolkit::Component* parent) {
        if (!parent) {
            engine::core::Log::Error("GameUtils.CreateItem: no parent");
            return nullptr;
        }
        std::unique_ptr<T> made;
        try {
            made = T::CreateInstance();
        } catch (const std::exception& error) {
            engine::core::Log::Error(std::string("GameUtils.CreateItem: ") + error.what());
            return nullptr;
        }
        if (!made) {
            engine::core::Log::Error("GameUtils.CreateItem: the package has no item " + std::string(T::URL));
            return nullptr;
        }
        return &parent->AddChild(std::move(made));
    }

    // Moves gObject onto target's origin, in the space of gObject's parent.
    static void SetTargetPos(engine::toolkit::Element* gObject, engine::toolkit::Element* target);
    static engine::core::Vector3 GetTargetPos(engine::toolkit::Element* gObject, engine::toolkit::Element* target);
    // Every image child of the button draws with that shader.
    static void ChangeShader(engine::toolkit::Button* button, const std::string& shaderName);
    // One Bezier segment from start to end bent sideways by controlX and controlY, mirrored when it
    // runs right to left.
    static engine::toolkit::Path CreateGPath(engine::core::Vector3 statrtPos, engine::core::Vector3 endPos,
                                             int controlX, int controlY);
    // Whole days since 1970-01-01, the fraction dropped toward zero.
    static int DaySince1970(const engine::core::DateTime& dateTime);
    // Sorts the list ascending; true when its distinct values run without gaps. Null or empty: false.
    static bool ListIsConsequent(std::vector<int>* list);
};
