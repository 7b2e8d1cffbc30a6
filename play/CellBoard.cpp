/*
 * Forwards each static question to a callback held in one process-wide state, and falls back to a
 * fixed answer while that callback is empty. Install replaces the whole set and Uninstall empties
 * it, so callers need no check of their own before asking. Each callback is tested separately, so
 * a partly filled set still answers what it can.
 */
#include "play/CellBoard.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace {

struct State {
    CellBoard::Answers answers;
    bool warned = false;
};

State& Current() {
    static State state;
    return state;
}

void WarnOnce(std::string_view question) {
    State& state = Current();
    // The flag is shared by all four questions: the first unanswered one silences the others too,
    // until Install or Uninstall resets it.
    if (state.warned) return;
    state.warned = true;
    engine::core::Log::Warning("CellBoard: no play board installed; '" + std::string(question) +
                               "' gets a neutral answer");
}

}  // namespace

void CellBoard::Install(Answers answers) {
    Current().answers = std::move(answers);
    Current().warned = false;
}

void CellBoard::Uninstall() { Current() = State{}; }

bool CellBoard::IsCoveredByOtherBlock(const Cell& cell) {
    if (const auto& ask = Current().answers.isCoveredByOtherBlock) return ask(cell);
    WarnOnce("IsCoveredByOtherBlock");
    return false;
}

float CellBoard::PlaceAnchorY() {
    if (const auto& ask = Current().answers.placeAnchorY) return ask();
    WarnOnce("PlaceAnchorY");
    return 0;
}

engine::core::Vector2 CellBoard::Resolution() {
    if (const auto& ask = Current().answers.resolution) return ask();
    WarnOnce("Resolution");
    return {1080, 1920};
}

void CellBoard::PlaySound(int soundId) {
    if (const auto& play = Current().answers.playSound) {
        play(soundId);
        return;
    }
    WarnOnce("PlaySound");
}
