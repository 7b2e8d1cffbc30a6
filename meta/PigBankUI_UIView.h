#pragma once

#include <any>
#include <optional>

#include "app/BaseUIView.h"
#include "data/XlsxInfo/InPurchaseConfig.h"
#include "engine/core/Ref.h"

namespace GamePackage {
class UI_PigBankUI;
}

namespace GameMain {

// The piggy bank: the coins saved on a bar up to the full amount with its marks, whether it can be
// opened yet, and the button that buys the piggy-bank product (the table's first row of type 4).
class PigBankUI_UIView final : public BaseUIView {
public:
    static constexpr int PigBankType = 4;

    static void Register();

    void Awake(const std::any& pramData) override;
    void OnEnable() override;
    void OnDisable() override {}
    void OnLanguage() override;
    void OnUIInfo();
    void OnBuy();
    void CloseUI();

    GamePackage::UI_PigBankUI* tipUI() const { return root.Get(); }
    // The piggy-bank product; empty when the table has none.
    std::optional<XlsxInfo::InPurchaseConfig> cfg;

private:
    void SetMarks();

    engine::core::Ref<GamePackage::UI_PigBankUI> root;
};

}  // namespace GameMain
