#pragma once

#include <string_view>

// The coin shop as the purchase state reaches it: opened and closed by its class name, and told
// through this interface, which the screen implements, when the offer stage moves on.
class ShopScreen {
public:
    static constexpr std::string_view ClassName = "ShopUI_UIView";

    virtual ~ShopScreen() = default;

    // The offer stage changed: re-sort the offers and rebuild both lists.
    virtual void OnGameStage() = 0;
};
