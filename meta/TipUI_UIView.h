#pragma once

#include <any>
#include <string_view>
#include <vector>

#include "app/BaseUIView.h"
#include "app/ToastScreen.h"
#include "engine/core/Ref.h"

namespace GamePackage {
class UI_TipItemCom;
class UI_TipUI;
}  // namespace GamePackage

namespace GameMain {

// The toast: short texts over every other home screen, one list line each. It stays through
// ClearAll; its lines are reused once their enter transition has ended.
class TipUI_UIView final : public BaseUIView, public ToastScreen {
public:
    // One line of the toast list.
    class TipTextEntity {
    public:
        // Lines of this width or wider show on both fields, with the mode's second page.
        static constexpr float WideText = 750;

        explicit TipTextEntity(GamePackage::UI_TipItemCom& item);
        engine::core::Ref<GamePackage::UI_TipItemCom> itemCom;
        // Its enter transition plays (a line whose item is gone is busy for good).
        bool Using() const;
        void ShowText(std::string_view text);
    };

    static void Register();
    static void Tip(std::string_view content) { ToastScreen::Tip(content); }

    void Awake(const std::any& pramData) override;
    void OnEnable() override {}
    void OnDisable() override {}
    // The last idle line, or a new one from the list's pool when every line is busy.
    void ShowTip(std::string_view content) override;

    GamePackage::UI_TipUI* tipUI() const { return root.Get(); }
    // Every line made for the current root, in creation order.
    std::vector<TipTextEntity> pools;

private:
    engine::core::Ref<GamePackage::UI_TipUI> root;
};

}  // namespace GameMain
