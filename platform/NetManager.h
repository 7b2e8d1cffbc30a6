#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "engine/framework/FrameworkComponent.h"

class HttpTask;

// The game-server client. The game never switches its server link on, so nothing is sent: the
// interstitial report records nothing, and the server-time request fails on the next frame.
class NetManager final : public engine::framework::FrameworkComponent {
public:
    using ReplyCallback = std::function<void(HttpTask& task)>;

    NetManager();
    ~NetManager() override;

    // Called each time an interstitial closes.
    void InterstitialCompleted();
    // Asks the server for its time; with no link, the error callback runs on the next frame.
    void GetUnixTime(ReplyCallback callback, std::function<void()> errorCallback);

private:
    engine::core::Routine FailNextFrame(std::function<void()> errorCallback);
};
