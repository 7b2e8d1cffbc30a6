#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/host/HostValue.h"
#include "engine/host/ScriptedHost.h"
#include "platform/GameServices.h"
#include "tests/support/HeadlessApp.h"

namespace platform_testing {

// What the game would hold behind its services, kept by the test to set and read.
struct GameState {
    std::map<std::string, std::string> texts;  // localised texts by key; a missing key reads as itself
    std::vector<std::string> toasts;
    int level = 14;
    bool initEnd = true;
    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, std::string, std::less<>> strings;
    std::vector<GameServices::OfferRow> offers;
    std::vector<std::pair<int, bool>> awards;
    std::vector<std::string> buyFailures;
    int goodsInfoStarts = 0;
};

// The game's side of the platform layer, over a GameState. Logging stays the neutral one (the
// engine's log), which the harness captures.
class FakeGameServices final : public GameServices {
public:
    explicit FakeGameServices(GameState& state) : state(state) {}

    void Tip(std::string_view text) override { state.toasts.emplace_back(text); }
    std::string GetLocalization(std::string_view key) override {
        const auto found = state.texts.find(std::string(key));
        return found == state.texts.end() ? std::string(key) : found->second;
    }
    int CurrentLevel() override { return state.level; }
    bool InitEnd() override { return state.initEnd; }
    bool GetBool(std::string_view key, bool fallback) override {
        const auto found = state.bools.find(key);
        return found == state.bools.end() ? fallback : found->second;
    }
    void SetBool(std::string_view key, bool value) override { state.bools.insert_or_assign(std::string(key), value); }
    std::string GetString(std::string_view key, std::string_view fallback) override {
        const auto found = state.strings.find(key);
        return found == state.strings.end() ? std::string(fallback) : found->second;
    }
    void SetString(std::string_view key, std::string_view value) override {
        state.strings.insert_or_assign(std::string(key), std::string(value));
    }
    std::vector<OfferRow> Offers() override { return state.offers; }
    void StartGoodsInfo(engine::core::Behaviour&) override { ++state.goodsInfoStarts; }
    void OnAward(int goodId, bool showTips) override { state.awards.emplace_back(goodId, showTips); }
    void OnBuyFailed(std::string_view reason) override { state.buyFailures.emplace_back(reason); }

private:
    GameState& state;
};

inline support::HeadlessApp::Options Binding(engine::host::HostBinding binding) {
    support::HeadlessApp::Options options;
    options.hostBinding = binding;
    return options;
}

// A run of the harness with the fake game installed and the scripted host bound as asked.
class PlatformTest : public ::testing::Test {
protected:
    explicit PlatformTest(engine::host::HostBinding binding = engine::host::HostBinding::Present)
        : app(Binding(binding)) {
        GameServices::Install(std::make_unique<FakeGameServices>(game));
    }

    // The texts the host was handed for one method, call by call.
    std::vector<std::vector<engine::host::HostValue>> ArgumentsOf(std::string_view method) {
        std::vector<std::vector<engine::host::HostValue>> calls;
        for (const auto& call : app.Host().CallsTo(method)) calls.push_back(call.arguments);
        return calls;
    }

    // The events the host received, as name and JSON text.
    std::vector<std::pair<std::string, std::string>> SentEvents() {
        std::vector<std::pair<std::string, std::string>> events;
        for (const auto& call : app.Host().CallsTo("logEvent"))
            events.emplace_back(call.arguments[0].AsText(), call.arguments[1].AsText());
        return events;
    }

    GameState game;
    support::HeadlessApp app;
};

}  // namespace platform_testing
