#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/host/HostCallbackQueue.h"
#include "engine/host/IHostActivity.h"
#include "engine/input/Input.h"
#include "engine/render/DrawLayers.h"
#include "engine/render/Renderer.h"

namespace engine::host {

// The stand-in for the host activity on a desktop, so the game plays on Linux with adverts, a store
// and notifications: no network and no listening socket. Everything it has to say goes through the
// callback queue; its timers run on unscaled time.
//
// - Interstitial and rewarded adverts are ready 2 s after start and 2 s after each close. A show
//   covers the window with a labelled overlay that takes all pointer and key input: an interstitial
//   closes itself after 2 s; a rewarded advert pays after 3 s, and Escape (or its close button)
//   before that closes it without the reward. A show that cannot play (none ready, another overlay
//   up) is reported closed at once. The banner is a thin strip at the bottom that takes no input.
//   Native adverts are never ready.
// - Billing connects 0.1 s after it is asked to; a purchase opens a prompt naming the product:
//   Enter approves, Escape cancels, F fails.
// - Notifications are kept in memory by id (the same id replaces), logged when set and when due.
// - Analytics events are appended to analytics.jsonl in the data folder (mode 0600).
//
// The owner calls Frame once a frame, right after Input::BeginFrame and before the UI layers take the
// input; the overlays draw through the DrawLayers at DrawOrder::HostOverlay.
class DesktopHost final : public IHostActivity {
public:
    // The value of an environment variable, or none when it is unset.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    struct Options {
        // ll_CC from the command line; empty: LC_ALL, else LANG, else en_US.
        std::string locale;
        // Null reads the process's environment.
        Environment environment;
        std::string version = VELLOMAR_VERSION;
        // Where analytics.jsonl goes; empty: events are not written (the bridge has logged them).
        std::filesystem::path dataFolder;
    };

    enum class Overlay { None, Interstitial, Rewarded, StorePrompt };

    struct Notification {
        std::string title;
        std::string content;
        double due = 0;  // unscaled time
        int timeType = 0;
        int loop = 0;
        std::int64_t loopInterval = 0;
    };

    static constexpr double AdvertLoadSeconds = 2;
    static constexpr double InterstitialSeconds = 2;
    static constexpr double RewardedSeconds = 3;
    static constexpr double BillingConnectSeconds = 0.1;
    static constexpr const char* AnalyticsFile = "analytics.jsonl";

    // The queue and the layers outlive the host.
    DesktopHost(HostCallbackQueue& callbacks, render::DrawLayers& layers, Options options);
    ~DesktopHost() override;

    // The host's part of the frame's input step: a showing overlay reads this frame's pointer and
    // keys, then what is due is posted. True when an overlay showed at the start of the step: it took
    // the input, and the UI layers get none this frame.
    bool Frame(const input::Input& input);

    Overlay Showing() const { return overlay; }
    bool BannerShowing() const { return bannerShowing; }
    const std::map<int, Notification>& Notifications() const { return notifications; }

    // The locale of the flag, else of LC_ALL, else of LANG; en_US when none names one.
    static std::string ResolveLocale(std::string_view flag, const Environment& environment);
    // "de_DE.UTF-8" and "de_DE@euro" give de_DE, "fr" gives fr; "C", "POSIX" and anything that is not
    // a language with an optional country give none.
    static std::optional<std::string> NormaliseLocale(std::string_view text);

    // Where the overlays' buttons are, in the design space.
    static core::Rect CloseButton();
    static core::Rect ApproveButton();
    static core::Rect CancelButton();
    static core::Rect FailButton();

protected:
    HostValue Handle(const HostSignature& call, const std::vector<HostValue>& arguments) override;

private:
    struct AdvertState {
        bool ready = false;
        std::optional<double> readyAt;
    };

    static double Now();

    void Post(std::string method, std::optional<std::string> text = std::string());
    void ShowInterstitial();
    void ShowRewarded();
    void CloseInterstitial();
    void FinishRewarded(bool rewarded);
    void StartPurchase(const std::string& product);
    void EndPurchase(std::string method, std::string text);
    void QueryDetails(const std::string& query);
    void AddNotification(const std::vector<HostValue>& arguments);
    void RemoveNotification(int id);
    void AppendAnalytics(const std::string& name, const std::string& json);

    void TakeInput(const input::Input& input);
    void RunTimers();

    void Draw(render::Renderer& renderer) const;
    void DrawBanner(render::Renderer& renderer) const;
    void DrawOverlay(render::Renderer& renderer) const;
    static void DrawButton(render::Renderer& renderer, core::Rect area, const std::string& label);

    HostCallbackQueue& callbacks;
    render::DrawLayers& layers;
    int layer = 0;
    std::string locale;
    std::string version;
    std::filesystem::path analyticsPath;
    bool analyticsTroubleLogged = false;

    AdvertState interstitial;
    AdvertState rewarded;
    Overlay overlay = Overlay::None;
    double overlayEndsAt = 0;
    std::string promptProduct;
    bool bannerShowing = false;
    bool bannerReported = false;
    std::vector<double> billingAnswersAt;
    std::map<int, Notification> notifications;
};

}  // namespace engine::host
