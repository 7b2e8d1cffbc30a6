/*
 * Gathers the lookups that several windows share: player data, current level, day being played,
 * click sound and play window. It keeps no state of its own, so the answers reflect the moment of
 * the call. The window argument carries the caller's name, which prefixes the message when the
 * play window is missing.
 */
#include "play/FailWindowCalls.h"

#include <cstdio>

#include "app/SoundComponent.h"
#include "app/UIFrameWork/UIManager.h"
#include "app/UIManager.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerRecords.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "play/GameData.h"
#include "play/GameWindow.h"

using engine::core::Log;
using engine::framework::ComponentRegistry;

PlayerDataManager* FailWindowCalls::Players(std::string_view window) { return PlayerRecords::Manager(window); }

int FailWindowCalls::CurLevel(std::string_view window) {
    const PlayerDataManager* players = Players(window);
    return players ? players->accountInfo.CurLevel() : 0;
}

std::string FailWindowCalls::DailyDate() {
    if (!GameData::dailyConfig) return "";
    char text[40];
    // Uses the same format as DailyChallengeSuccessWindow::DateText, so success and failure events
    // carry dates alike. The 40 bytes hold even three 32-bit ints at full width, 33 characters and
    // the terminator.
    std::snprintf(text, sizeof text, "%02d%02d%02d", GameData::dailyConfig->year, GameData::dailyConfig->month,
                  GameData::dailyConfig->day);
    return text;
}

EventParams FailWindowCalls::LevelParams(std::string_view window) { return {{"level", CurLevel(window)}}; }

void FailWindowCalls::PlayClick() {
    if (auto* sound = ComponentRegistry::GetComponent<SoundComponent>()) sound->PlaySound(ClickSound);
}

GameWindow* FailWindowCalls::PlayWindow(std::string_view window) {
    GameWindow* play = UIFrameWork::UIManager::Instance().GetWindow<GameWindow>(GameWindow::Name);
    // Callers must still test the result for null; FailedWindow::OnClickRetry does so before it
    // charges coins.
    if (!play) Log::Error(std::string(window) + ": the play window is not registered");
    return play;
}
