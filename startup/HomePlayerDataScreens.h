#pragma once

#include <string_view>

#include "data/PlayerDataScreens.h"

namespace startup {

// The player records' way to the home screens: the toast, the showing main screen (by class name
// through the home-screen manager) and the two reward windows, opened by name.
class HomePlayerDataScreens final : public PlayerDataScreens {
public:
    void Tip(std::string_view text) override;
    void MainReadyForShow() override;
    void MainShowGetEffect() override;
    void OpenOpenBox() override;
    // The window's parameter is (boxindex, cardId).
    void OpenDailyBox(int boxindex, int cardId) override;
};

}  // namespace startup
