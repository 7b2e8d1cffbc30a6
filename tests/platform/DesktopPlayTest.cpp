/*
 * Plays adverts and purchases through the game's facades against the desktop host, with frames and
 * seconds stepped by the harness. The fixture registers that host under the bridge's class name,
 * feeds it the input of each frame and only then creates the bridge, since binding is tried once.
 * Results come back to the fake game state as toasts, awards and callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/DesktopHost.h"
#include "engine/host/HostRegistry.h"
#include "engine/input/KeyCode.h"
#include "platform/AdController.h"
#include "platform/CrossAndroid.h"
#include "tests/platform/PlatformFixture.h"

namespace {

using engine::host::DesktopHost;
using engine::host::HostBinding;
using engine::input::KeyCode;

// The game's facades over the desktop stand-in, as a player on Linux meets them.
class DesktopPlay : public platform_testing::PlatformTest {
protected:
    // The scripted host is left unbound, so the desktop host is the one the bridge finds.
    DesktopPlay() : PlatformTest(HostBinding::None) {
        engine::host::HostRegistry::Install(std::string(CrossAndroid::HostClassName), desktop);
        app.SetHostInput([this](const engine::input::Input& input) { return desktop.Frame(input); });
        CrossAndroid::Instance();
    }
    // Takes the registration away before the desktop member is destroyed.
    ~DesktopPlay() override { engine::host::HostRegistry::Remove(CrossAndroid::HostClassName); }

    // Each edge gets its own frame, so the key is seen down and is up again before a further
    // press.
    void Press(KeyCode key) {
        app.Input().InjectKeyDown(key);
        app.StepFrames(1);
        app.Input().InjectKeyUp(key);
        app.StepFrames(1);
    }

    static CrossAndroid& Bridge() { return CrossAndroid::Instance(); }

    DesktopHost desktop{app.HostCallbacks(), app.Layers(), DesktopHost::Options{}};
};

// The first request comes before loading has finished and only shows a toast. The final count of 1
// also proves that its callback was not kept and paid later.
TEST_F(DesktopPlay, ARewardedAdvertIsPaidAfterItIsWatched) {
    int paid = 0;
    AdController::ShowRewardedAd([&paid] { ++paid; }, "dailyBtn");
    EXPECT_EQ(game.toasts.size(), 1u) << "not loaded yet";

    app.StepSeconds(DesktopHost::AdvertLoadSeconds);
    AdController::ShowRewardedAd([&paid] { ++paid; }, "dailyBtn");
    app.StepFrames(1);
    EXPECT_TRUE(app.HostTookInput());
    app.StepSeconds(DesktopHost::RewardedSeconds);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(AdController::IsRewardedAdPlaying());
}

TEST_F(DesktopPlay, ABoughtProductIsAwardedOnceThePlayerApproves) {
    game.offers = {{4, "coins_500"}};
    Bridge().StartConnectIenum();
    app.StepSeconds(DesktopHost::BillingConnectSeconds);
    EXPECT_TRUE(Bridge().connectSuccess());
    EXPECT_EQ(game.goodsInfoStarts, 1);

    Bridge().BuyGoods("coins_500");
    app.StepFrames(1);
    EXPECT_EQ(desktop.Showing(), DesktopHost::Overlay::StorePrompt);
    Press(KeyCode::Return);
    // The product text is turned back into the offer's number: coins_500 was listed with 4, so 4
    // is awarded.
    EXPECT_EQ(game.awards, (std::vector<std::pair<int, bool>>{{4, true}}));
    EXPECT_TRUE(game.toasts.empty()) << "billing was connected";
}

}  // namespace
