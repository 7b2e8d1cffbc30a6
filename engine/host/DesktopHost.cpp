/*
 * Plays the host's side of the game's calls with a small state machine driven by frame time.
 * Handle receives each call by name, and either answers from current state or changes that state
 * and posts callbacks to the queue. Frame then moves things on: TakeInput lets the player end an
 * overlay, and RunTimers fires whatever has come due. A single overlay field with one end time is
 * shared by both adverts and the store prompt, so at most one of them shows. Drawing happens
 * separately, through the layer callback registered in the constructor, and changes nothing.
 */
#include "engine/host/DesktopHost.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Quad.h"
#include "engine/render/TextRun.h"

namespace engine::host {

namespace {

using core::Color;
using core::Rect;
using core::Vector2;
using render::Quad;
using render::TextAlign;
using render::TextRun;

// Added to the clock in RunTimers, so a deadline that rounding put a hair above the frame's time
// still fires in that frame and not in the next one.
constexpr double timeSlack = 1e-9;
constexpr Rect screen{0, 0, render::Renderer::DesignSize.x, render::Renderer::DesignSize.y};
constexpr float bannerHeight = 120;
constexpr Color backdrop{0.05f, 0.05f, 0.08f, 0.92f};
constexpr Color bannerColor{0.18f, 0.2f, 0.26f, 0.95f};
constexpr Color buttonColor{0.25f, 0.45f, 0.8f, 1};

std::optional<std::string> ProcessEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

bool IsLetters(std::string_view text, std::size_t min, std::size_t max) {
    return text.size() >= min && text.size() <= max &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

void Info(const std::string& line) { core::Log::Info("DesktopHost: " + line); }

// Writes compact JSON on one line. Bytes that are not valid UTF-8 are replaced; the default error
// handler would throw on them.
std::string Dump(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void DrawCentredText(render::Renderer& renderer, const std::string& text, float y, float size) {
    TextRun run;
    run.text = text;
    run.size = size;
    run.color = Color::White();
    run.align = TextAlign::Center;
    run.wrapWidth = screen.width;
    renderer.DrawText(run, Vector2{0, y});
}

// Only the release counts: a press that began outside the area and ends inside it is a tap too.
bool TappedIn(const input::Input& input, Rect area) {
    return std::any_of(input.PointerEvents().begin(), input.PointerEvents().end(), [area](const auto& event) {
        return event.phase == input::PointerPhase::Up && area.Contains(event.position);
    });
}

// Rounds up, so 1.2 s left shows as 2 and the count reaches 0 only when time is up. The clamp
// covers a draw that comes after the end time.
int SecondsLeft(double endsAt) {
    return std::max(0, static_cast<int>(std::ceil(endsAt - core::Time::unscaledTimeAsDouble())));
}

}  // namespace

DesktopHost::DesktopHost(HostCallbackQueue& queue, render::DrawLayers& drawLayers, Options options)
    : callbacks(queue),
      layers(drawLayers),
      locale(ResolveLocale(options.locale, options.environment ? options.environment : ProcessEnvironment)),
      version(std::move(options.version)) {
    // Left empty without a data folder, which AppendAnalytics takes as the sign to write nothing.
    if (!options.dataFolder.empty()) analyticsPath = options.dataFolder / AnalyticsFile;
    interstitial.readyAt = rewarded.readyAt = Now() + AdvertLoadSeconds;
    layer = layers.Add(render::DrawOrder::HostOverlay, [this](render::Renderer& renderer) { Draw(renderer); });
    Info("standing in for the host activity (locale " + locale + ")");
}

// The layer's callback holds this, so it must be gone before the members it reads are.
DesktopHost::~DesktopHost() { layers.Remove(layer); }

double DesktopHost::Now() { return core::Time::unscaledTimeAsDouble(); }

// TakeInput and DrawOverlay both take their areas from these four functions, so what is drawn is
// what reacts. The prompt's buttons are 120 high and start 150 apart (1050, 1200, 1350), which
// leaves a gap of 30 and no overlap.
Rect DesktopHost::CloseButton() { return {340, 1100, 400, 120}; }
Rect DesktopHost::ApproveButton() { return {190, 1050, 700, 120}; }
Rect DesktopHost::CancelButton() { return {190, 1200, 700, 120}; }
Rect DesktopHost::FailButton() { return {190, 1350, 700, 120}; }

// A flag that is not a locale falls through to the environment, but a variable that is not one
// ends the search. With LC_ALL=C and LANG=de_DE.UTF-8 the result is en_US; with LC_ALL empty it is
// de_DE.
std::string DesktopHost::ResolveLocale(std::string_view flag, const Environment& environment) {
    if (auto fromFlag = NormaliseLocale(flag)) return *fromFlag;
    for (const char* name : {"LC_ALL", "LANG"}) {
        const std::optional<std::string> value = environment ? environment(name) : std::nullopt;
        if (!value || value->empty()) continue;
        // The first variable that is set decides, even when it names no language ("C").
        return NormaliseLocale(*value).value_or("en_US");
    }
    return "en_US";
}

// Cuts the encoding or modifier first, then checks both sides of the underscore: "de_DE.UTF-8"
// becomes "de_DE", split into "de" and "DE". Without an underscore the language is the whole text.
// "C" is too short and "POSIX" too long, and "de_" fails on its empty country. Letter case is kept
// as given.
std::optional<std::string> DesktopHost::NormaliseLocale(std::string_view text) {
    text = text.substr(0, text.find_first_of(".@"));
    const std::size_t underscore = text.find('_');
    const std::string_view language = text.substr(0, underscore);
    if (!IsLetters(language, 2, 3)) return std::nullopt;
    if (underscore != std::string_view::npos && !IsLetters(text.substr(underscore + 1), 2, 3)) return std::nullopt;
    return std::string(text);
}

bool DesktopHost::Frame(const input::Input& input) {
    // Read before TakeInput, which may close the overlay. Otherwise the tap that closes it would
    // also reach the UI below.
    const bool took = overlay != Overlay::None;
    // Input goes before the timers, so an Escape in the very frame a rewarded advert would pay
    // still closes it unpaid.
    if (took) TakeInput(input);
    RunTimers();
    return took;
}

// The default text is an empty string here, where the queue's own default is none. A post without
// a text from this class is therefore still delivered as a call with one argument.
void DesktopHost::Post(std::string method, std::optional<std::string> text) {
    callbacks.Post(std::move(method), std::move(text));
}

// Arguments are indexed without a size check, so the list must already match the method's entry in
// HostContract::Calls. A branch added here needs an entry there with the same name and argument
// order.
HostValue DesktopHost::Handle(const HostSignature& call, const std::vector<HostValue>& arguments) {
    const std::string_view method = call.method;
    if (method == "isInterstitialAdReady") return interstitial.ready;
    if (method == "isRewardedAdReady") return rewarded.ready;
    if (method == "isNativeAdReady" || method == "isNativeAdPlaying" || method == "isLogin") return false;
    if (method == "getLanguageAndCountry") return locale;
    if (method == "getVersionName") return version;

    if (method == "showInterstitialAd") {
        ShowInterstitial();
    } else if (method == "showRewardedAd") {
        ShowRewarded();
    } else if (method == "showBannerAd") {
        bannerShowing = true;
        // exchange returns the old flag, so the load state is posted on the first show alone;
        // hiding and showing again stays silent.
        if (!std::exchange(bannerReported, true)) Post("OnBannerAdLoadState", "true");
    } else if (method == "hideBanerAd") {
        bannerShowing = false;
    } else if (method == "showNativeAd" || method == "hideNativeAd") {
        Info("no native advert to show or hide");
    } else if (method == "initNativeAd") {
        Info("native advert set-up taken (" + std::to_string(arguments[0].AsText().size()) + " bytes)");
    } else if (method == "setUserIdentifier") {
        Info("user identifier set");
    } else if (method == "sendMobileGameIsReady") {
        Info("the game is ready");
    } else if (method == "startVibrator") {
        Info("vibrate " + arguments[0].Describe() + ", repeat " + arguments[1].Describe());
    } else if (method == "startInAppScore") {
        Info("the store's rating prompt would open here");
    } else if (method == "gameLogin") {
        Info("no sign-in service on the desktop");
        Post("LoginFail");
    } else if (method == "startConnectBilling") {
        // Each request gets its own deadline, so two requests are answered twice.
        billingAnswersAt.push_back(Now() + BillingConnectSeconds);
    } else if (method == "queryShopDetails") {
        QueryDetails(arguments[0].AsText());
    } else if (method == "buyGood") {
        StartPurchase(arguments[0].AsText());
    } else if (method == "addNotification") {
        AddNotification(arguments);
        return arguments[0].AsInt32();
    } else if (method == "removeNotification") {
        RemoveNotification(arguments[0].AsInt32());
    } else if (method == "logEvent") {
        AppendAnalytics(arguments[0].AsText(), arguments[1].AsText());
    }
    // Reached by the calls without an answer and by a name no branch knows; both get the neutral
    // value of the kind the signature declares.
    return HostValue::Neutral(call.result);
}

void DesktopHost::ShowInterstitial() {
    if (overlay != Overlay::None || !interstitial.ready) {
        // A show that cannot play closes at once, so whatever waits for the close goes on.
        Info("no interstitial advert to show now");
        Post("OnInterstitialAdHidden");
        return;
    }
    // readyAt is already empty at this point, so no new advert loads while this one shows;
    // CloseInterstitial starts the next load.
    interstitial.ready = false;
    overlay = Overlay::Interstitial;
    overlayEndsAt = Now() + InterstitialSeconds;
    Post("OnInterstitialAdDisplay");
}

void DesktopHost::ShowRewarded() {
    if (overlay != Overlay::None || !rewarded.ready) {
        Info("no rewarded advert to show now");
        Post("OnRewardedAdHidden", "false");
        return;
    }
    rewarded.ready = false;
    overlay = Overlay::Rewarded;
    overlayEndsAt = Now() + RewardedSeconds;
    Post("OnRewardedAdDisplay");
}

void DesktopHost::CloseInterstitial() {
    overlay = Overlay::None;
    interstitial.readyAt = Now() + AdvertLoadSeconds;
    Post("OnInterstitialAdHidden");
}

// The callback order matters to a listener: completion and reward come before the hidden callback,
// whose text repeats the outcome. An early close posts the hidden callback alone, with "false".
void DesktopHost::FinishRewarded(bool completed) {
    overlay = Overlay::None;
    rewarded.readyAt = Now() + AdvertLoadSeconds;
    if (completed) {
        Post("OnRewardedAdComplete");
        Post("OnUserRewarded");
    }
    Post("OnRewardedAdHidden", completed ? "true" : "false");
}

void DesktopHost::StartPurchase(const std::string& product) {
    if (overlay != Overlay::None) {
        // One prompt at a time; the store still answers, so the game's busy overlay closes.
        Post("onLaunchBillingFlowFail", product);
        // Posted directly and not through EndPurchase, which would close the overlay that is
        // already up and clear its product.
        Post("onConsumeFailed", "ERROR");
        return;
    }
    Post("onLaunchBillingFlowSuccess", product);
    // No end time is set: RunTimers leaves the prompt alone, and it stays until the player
    // answers.
    overlay = Overlay::StorePrompt;
    promptProduct = product;
}

void DesktopHost::EndPurchase(std::string method, std::string text) {
    overlay = Overlay::None;
    promptProduct.clear();
    Post(std::move(method), std::move(text));
}

// Only the keys of the object matter; its values are ignored. Each detail is dumped to text before
// it joins the array, so the answer is an array of JSON strings, not of objects: {"coins":1} gives
// one string that holds productId, type and title, with "coins" as both id and title. An empty
// object gives an empty array.
void DesktopHost::QueryDetails(const std::string& query) {
    // With exceptions off, malformed text yields a discarded value, which the object test below
    // turns away as well.
    const auto products = nlohmann::json::parse(query, nullptr, false);
    if (!products.is_object()) {
        core::Log::Error("DesktopHost: queryShopDetails takes a JSON object of product ids; nothing answered");
        return;
    }
    nlohmann::json details = nlohmann::json::array();
    for (const auto& [id, value] : products.items()) {
        const nlohmann::ordered_json detail = {{"productId", id}, {"type", "inapp"}, {"title", id}};
        details.push_back(Dump(detail));
    }
    Post("onSkuDetailsResponse", Dump(details));
}

void DesktopHost::AddNotification(const std::vector<HostValue>& arguments) {
    const int id = arguments[0].AsInt32();
    // Hours, minutes and seconds are summed in 64 bits, since 600000 hours alone make 2160000000
    // s, more than an int holds. For example 1, 30 and 15 give 3600 + 1800 + 15 = 5415 s. A
    // negative sum becomes 0, due at the next RunTimers.
    const std::int64_t delay = std::max<std::int64_t>(0, std::int64_t{arguments[3].AsInt32()} * 3600 +
                                                             std::int64_t{arguments[4].AsInt32()} * 60 +
                                                             arguments[5].AsInt32());
    Notification notification{arguments[1].AsText(),  arguments[2].AsText(),  Now() + static_cast<double>(delay),
                              arguments[6].AsInt32(), arguments[7].AsInt32(), arguments[8].AsInt64()};
    // Logged before the next line moves the notification, and its title with it, into the map.
    Info("notification " + std::to_string(id) + " set, due in " + std::to_string(delay) + " s: " + notification.title);
    notifications.insert_or_assign(id, std::move(notification));
}

void DesktopHost::RemoveNotification(int id) {
    if (notifications.erase(id) > 0) Info("notification " + std::to_string(id) + " removed");
}

void DesktopHost::AppendAnalytics(const std::string& name, const std::string& json) {
    if (analyticsPath.empty()) return;
    const nlohmann::ordered_json line = {{"utc", core::Clock::NowUtcMillis()}, {"name", name}, {"json", json}};
    // The line and its newline go out in one appending write, and a short write counts as a
    // failure.
    const std::string text = Dump(line) + "\n";
    const int file = ::open(analyticsPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    // The mode given to open applies only to a file it creates, so fchmod sets it on an existing
    // one too.
    bool written = file >= 0 && ::fchmod(file, 0600) == 0 &&
                   ::write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // Saved before close, which may overwrite errno.
    const int error = errno;
    if (file >= 0 && ::close(file) != 0) written = false;
    // Only the first failure is logged, but later events still try to write.
    if (!written && !std::exchange(analyticsTroubleLogged, true))
        core::Log::Error("DesktopHost: cannot append analytics to " + analyticsPath.string() + ": " +
                         std::strerror(error));
}

// The else-if chain gives a prompt one outcome per frame, with approval first, then cancel, then
// failure. An interstitial reacts to nothing here, though Frame still reports the input as taken.
void DesktopHost::TakeInput(const input::Input& input) {
    switch (overlay) {
        case Overlay::Rewarded:
            if (input.KeyDown(input::KeyCode::Escape) || TappedIn(input, CloseButton())) FinishRewarded(false);
            break;
        case Overlay::StorePrompt:
            if (input.KeyDown(input::KeyCode::Return) || TappedIn(input, ApproveButton())) {
                // The product goes out as a one-element JSON array, such as ["coins"]. The text is
                // built before EndPurchase clears promptProduct.
                EndPurchase("onConsumePurchase", Dump(nlohmann::json::array({promptProduct})));
            } else if (input.KeyDown(input::KeyCode::Escape) || TappedIn(input, CancelButton())) {
                EndPurchase("onConsumeFailed", "USER_CANCELED");
            } else if (input.KeyDown(input::KeyCode::F) || TappedIn(input, FailButton())) {
                EndPurchase("onConsumeFailed", "ERROR");
            }
            break;
        case Overlay::Interstitial:
        case Overlay::None:
            break;
    }
}

// One time is taken for the whole pass. An advert closed here gets a readyAt 2 s ahead, so the
// loading step below cannot make it ready in the same pass.
void DesktopHost::RunTimers() {
    const double now = Now() + timeSlack;
    if (overlay == Overlay::Interstitial && now >= overlayEndsAt) CloseInterstitial();
    if (overlay == Overlay::Rewarded && now >= overlayEndsAt) FinishRewarded(true);

    for (auto [advert, callback] : {std::pair{&interstitial, "OnInterstitialAdLoadState"},
                                    std::pair{&rewarded, "OnRewardedAdLoadState"}}) {
        // readyAt is empty while an advert is loaded or showing; clearing it below makes the load
        // report go out once per load.
        if (!advert->readyAt || now < *advert->readyAt) continue;
        advert->readyAt.reset();
        advert->ready = true;
        Post(callback, "true");
    }

    const auto answered = std::remove_if(billingAnswersAt.begin(), billingAnswersAt.end(),
                                         [now](double at) { return now >= at; });
    // remove_if leaves unspecified values in the tail, so its length is used as the number of
    // answers due and the values are never read.
    for (auto at = answered; at != billingAnswersAt.end(); ++at) Post("onBillingServiceConnected", "true");
    billingAnswersAt.erase(answered, billingAnswersAt.end());

    for (auto entry = notifications.begin(); entry != notifications.end();) {
        Notification& notification = entry->second;
        if (now < notification.due) {
            ++entry;
            continue;
        }
        Info("notification " + std::to_string(entry->first) + " is due: " + notification.title + " - " +
             notification.content);
        // A loop without a positive interval would stay due on every frame, so it is treated as a
        // single notification.
        if (notification.loop != 0 && notification.loopInterval > 0) {
            // Counted from the old due time, not from now, so late frames add no drift: due at 10
            // with an interval of 60, it is next due at 70 even if handled at 10.02. After a long
            // stall it catches up one interval per frame.
            notification.due += static_cast<double>(notification.loopInterval);
            ++entry;
        } else {
            // erase returns the next entry, which is why the loop header has no increment.
            entry = notifications.erase(entry);
        }
    }
}

void DesktopHost::Draw(render::Renderer& renderer) const {
    // An overlay hides the banner without clearing bannerShowing, so the banner returns when the
    // overlay closes.
    if (bannerShowing && overlay == Overlay::None) DrawBanner(renderer);
    if (overlay != Overlay::None) DrawOverlay(renderer);
}

void DesktopHost::DrawBanner(render::Renderer& renderer) const {
    const Rect strip{0, screen.height - bannerHeight, screen.width, bannerHeight};
    renderer.FillRect(Quad::FromRect(strip), bannerColor);
    DrawCentredText(renderer, "Banner advert (desktop stand-in)", strip.y + 38, 40);
}

void DesktopHost::DrawOverlay(render::Renderer& renderer) const {
    renderer.FillRect(Quad::FromRect(screen), backdrop);
    switch (overlay) {
        case Overlay::Interstitial:
            DrawCentredText(renderer, "Advert", 700, 80);
            DrawCentredText(renderer, "closes in " + std::to_string(SecondsLeft(overlayEndsAt)) + " s", 830, 44);
            break;
        case Overlay::Rewarded:
            DrawCentredText(renderer, "Rewarded advert", 700, 80);
            DrawCentredText(renderer, "reward in " + std::to_string(SecondsLeft(overlayEndsAt)) + " s", 830, 44);
            DrawButton(renderer, CloseButton(), "Close (Esc)");
            break;
        case Overlay::StorePrompt:
            DrawCentredText(renderer, "Store", 700, 80);
            DrawCentredText(renderer, "Buy " + promptProduct + "?", 830, 44);
            DrawButton(renderer, ApproveButton(), "Approve (Enter)");
            DrawButton(renderer, CancelButton(), "Cancel (Esc)");
            DrawButton(renderer, FailButton(), "Fail (F)");
            break;
        case Overlay::None:
            break;
    }
}

void DesktopHost::DrawButton(render::Renderer& renderer, Rect area, const std::string& label) {
    renderer.FillRect(Quad::FromRect(area), buttonColor);
    renderer.DrawRect(Quad::FromRect(area), Color::White(), 3);
    // The label is centred across the screen, not within the area, so a button must be centred on
    // the screen itself; the four here all have their middle at x = 540.
    DrawCentredText(renderer, label, area.y + area.height / 2 - 24, 44);
}

}  // namespace engine::host
