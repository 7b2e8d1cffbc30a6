#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::core {

// Opens a web page in the system browser. Only http and https addresses are passed on; the
// desktop's opener (xdg-open) gets the address as its one argument, without a shell, so nothing in
// the address is ever interpreted. Headless runs and tests install their own opener.
class WebPage {
public:
    // Takes a checked address; false when it could not be handed on.
    using Opener = std::function<bool(const std::string& url)>;

    // False, with a logged error, for an address that is not http(s) or when the opener fails.
    static bool Open(std::string_view url);
    // "http://" or "https://" (any case) followed by a host, no spaces or control characters.
    static bool IsWebAddress(std::string_view url);

    // An empty opener sets the system one back.
    static void SetOpener(Opener opener);
    // Starts xdg-open with the address and reaps it in the background.
    static bool SystemOpen(const std::string& url);
};

// Takes every page opened while it lives instead of the browser; the opener before it comes back
// when it goes.
class WebPageRecorder {
public:
    WebPageRecorder();
    ~WebPageRecorder();
    WebPageRecorder(const WebPageRecorder&) = delete;
    WebPageRecorder& operator=(const WebPageRecorder&) = delete;

    const std::vector<std::string>& Opened() const { return opened; }

private:
    std::vector<std::string> opened;
    WebPage::Opener previous;
};

}  // namespace engine::core
