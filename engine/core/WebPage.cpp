/*
 * Checks an address, then hands it to the current opener, a single process-wide function that
 * starts xdg-open unless another is installed. Open logs the outcome, and true means that the
 * opener accepted the address, not that a page was shown. WebPageRecorder swaps in an opener of
 * its own for its lifetime and then puts the former one back.
 */
#include "engine/core/WebPage.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

extern char** environ;

namespace engine::core {

namespace {

WebPage::Opener& CurrentOpener() {
    static WebPage::Opener opener = WebPage::SystemOpen;
    return opener;
}

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool WebPage::IsWebAddress(std::string_view url) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return false;
    const std::string_view rest = url.substr(schemeLength);
    if (rest.empty() || rest.front() == '/') return false;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so an address may hold unescaped UTF-8.
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

bool WebPage::Open(std::string_view url) {
    const std::string address(url);
    if (!IsWebAddress(address)) {
        Log::Error("WebPage: not an http(s) address, not opened: \"" + address + "\"");
        return false;
    }
    const Opener& opener = CurrentOpener();
    if (!opener(address)) {
        Log::Error("WebPage: could not open " + address);
        return false;
    }
    Log::Info("WebPage: opened " + address);
    return true;
}

void WebPage::SetOpener(Opener opener) { CurrentOpener() = opener ? std::move(opener) : Opener(SystemOpen); }

bool WebPage::SystemOpen(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself, so errno is not consulted.
    const int result = posix_spawnp(&child, argv[0], nullptr, nullptr, argv, environ);
    if (result != 0) {
        Log::Error("WebPage: cannot start xdg-open (" + std::string(std::strerror(result)) + "); is xdg-utils installed?");
        return false;
    }
    // The opener returns once the browser has it; reaping it off the game thread keeps a frame from
    // waiting on the desktop. The log is not written from there: it belongs to the game thread.
    std::thread([child] {
        int status = 0;
        // A signal can interrupt the wait; without the retry the ended child would stay a zombie.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

// The former opener is copied before the body replaces it. The lambda keeps this object's address,
// so a copy of the recorder would not receive the pages.
WebPageRecorder::WebPageRecorder() : previous(CurrentOpener()) {
    WebPage::SetOpener([this](const std::string& url) {
        opened.push_back(url);
        return true;
    });
}

// Nested recorders must end in reverse order, or the opener of a recorder already gone comes back.
WebPageRecorder::~WebPageRecorder() { WebPage::SetOpener(std::move(previous)); }

}  // namespace engine::core
