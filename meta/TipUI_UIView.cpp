/*
 * Shows each short text on a line of the toast list and reuses idle lines before taking another
 * from the list's pool. ShowTip picks or makes a TipTextEntity, whose ShowText fills the item and
 * plays its enter transition. That transition is also the busy mark: Using reads it when the next
 * text arrives.
 */
#include "meta/TipUI_UIView.h"

#include <memory>
#include <string>
#include <utility>

#include "app/UIViewRegistration.h"
#include "engine/core/Log.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/List.h"
#include "engine/toolkit/TextField.h"
#include "engine/toolkit/Transition.h"
#include "ui_bindings/GamePackage.h"

namespace GameMain {

TipUI_UIView::TipTextEntity::TipTextEntity(GamePackage::UI_TipItemCom& item) : itemCom(&item) {}

bool TipUI_UIView::TipTextEntity::Using() const {
    const GamePackage::UI_TipItemCom* item = itemCom.Get();
    if (!item) return true;
    const engine::toolkit::Transition* enter = item->m_Enter.Get();
    // An item without an enter transition counts as idle, so the next text may take it at once.
    return enter && enter->playing();
}

void TipUI_UIView::TipTextEntity::ShowText(std::string_view text) {
    GamePackage::UI_TipItemCom* item = itemCom.Get();
    if (!item) return;
    engine::toolkit::TextField* first = item->m_TipContent1.Get();
    if (!first) return;
    first->SetText(std::string(text));
    // Measured after the text is set, so the width is that of the new text. A width of 749 keeps
    // page 0; 750 selects page 1 and fills the second field too.
    const bool wide = first->width() >= WideText;
    if (wide && item->m_TipContent2) item->m_TipContent2->SetText(std::string(text));
    if (item->m_mode) item->m_mode->SetSelectedIndex(wide ? 1 : 0);
    if (item->m_Enter) item->m_Enter->Play();
}

void TipUI_UIView::Register() { static const UIViewRegistration<TipUI_UIView> registration; }

void TipUI_UIView::Awake(const std::any&) {
    CacheUI = true;
    auto* typed = dynamic_cast<GamePackage::UI_TipUI*>(GetRootGcom());
    // A new root brings an empty list; the lines of the old one went with it.
    if (typed != root.Get()) pools.clear();
    root = typed;
}

void TipUI_UIView::ShowTip(std::string_view content) {
    GamePackage::UI_TipUI* tip = root.Get();
    engine::toolkit::List* list = tip ? tip->m_List.Get() : nullptr;
    if (!list) {
        engine::core::Log::Error("TipUI_UIView: no toast list for " + std::string(content));
        return;
    }
    TipTextEntity* chosen = nullptr;
    // The loop does not stop at a match: with idle, busy and idle lines, the third is chosen.
    for (TipTextEntity& entry : pools)
        if (!entry.Using()) chosen = &entry;
    if (!chosen) {
        std::unique_ptr<engine::toolkit::Element> made = list->TakeFromPool();
        auto* item = dynamic_cast<GamePackage::UI_TipItemCom*>(made.get());
        if (!item) {
            if (made) list->ReturnToPool(std::move(made));
            engine::core::Log::Error("TipUI_UIView: the toast list's item is no UI_TipItemCom: " + std::string(content));
            return;
        }
        // Ownership passes to the list here, while item still points at the same object for the
        // entry made next.
        list->AddChild(std::move(made));
        // Growing the vector can move its entries, so this pointer is good just until the next one
        // is added.
        chosen = &pools.emplace_back(*item);
    }
    chosen->ShowText(content);
}

}  // namespace GameMain
