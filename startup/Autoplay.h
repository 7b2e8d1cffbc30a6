#pragma once

#include <optional>
#include <string>

namespace startup {

// Walks the main road by itself, one step per frame: the main screen's level button, the play
// window's hidden pass-level routine on each stage, next on the won window until the last level,
// then home. It ends on the main screen, or with the reason when anything stops the road (loading
// failed, a level lost, no progress for a while).
class Autoplay {
public:
    // How long one step may wait for the game, in unscaled game seconds.
    static constexpr double StepLimitSeconds = 60;
    // How long a shown play window settles before its stage is passed, and how long a stage may
    // take to end before the next one is passed.
    static constexpr double SettleSeconds = 1.0;
    static constexpr double StageSeconds = 10.0;

    explicit Autoplay(int levels);

    // Called after each frame. Done: the road ended well. A reason: it stopped.
    void Frame();
    bool Done() const { return phase == Phase::Done; }
    const std::optional<std::string>& Stopped() const { return stopped; }
    int LevelsWon() const { return won; }

private:
    enum class Phase { Loading, Home, ToPlay, Passing, ToHome, Done };

    void Enter(Phase next);
    void Stop(std::string reason);
    double Waited() const;

    int levels;
    int won = 0;
    int level = 0;
    Phase phase = Phase::Loading;
    double phaseStart = 0;
    double lastPass = 0;
    std::optional<std::string> stopped;
};

}  // namespace startup
