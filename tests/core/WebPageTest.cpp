/*
 * Checks which addresses reach the program that shows web pages, and what is logged when one is
 * refused or the start fails. The opener is state shared by the whole process: a recorder replaces
 * it for its own lifetime, while SetOpener leaves it changed until the next call. Tests that set
 * it directly must therefore reset it.
 */
#include "engine/core/WebPage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::core::WebPage;
using engine::core::WebPageRecorder;

TEST(WebPage, OnlyWebAddressesReachTheOpener) {
    struct Case {
        const char* url;
        bool opened;
    };
    // Shell characters do not disqualify an address, but they must arrive unchanged. A space, a
    // line break, a missing host or another scheme does.
    const std::vector<Case> cases{
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/Terms?x=1&y=2", true},
        {"http://host/$(touch${IFS}pwned);rm", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https//example.org", false},
        {"-https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        LogCapture logs;
        WebPageRecorder recorder;
        EXPECT_EQ(WebPage::Open(c.url), c.opened);
        EXPECT_EQ(recorder.Opened(), c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        EXPECT_EQ(logs.Contains(LogLevel::Error, "not an http(s) address"), !c.opened);
    }
}

TEST(WebPage, ARecorderPutsTheOpenerBeforeItBack) {
    WebPageRecorder outer;
    {
        // While inner lives it takes the calls; its end hands them back to outer, which must
        // therefore see only the second address.
        WebPageRecorder inner;
        WebPage::Open("https://a.example");
        EXPECT_EQ(inner.Opened().size(), 1u);
    }
    WebPage::Open("https://b.example");
    EXPECT_EQ(outer.Opened(), std::vector<std::string>{"https://b.example"});
}

TEST(WebPage, AFailingOpenerIsLogged) {
    LogCapture logs;
    WebPage::SetOpener([](const std::string&) { return false; });
    EXPECT_FALSE(WebPage::Open("https://example.org"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "could not open https://example.org"));
    // An empty opener brings back the default, which starts xdg-open.
    WebPage::SetOpener({});
}

// A machine without xdg-open: the start fails at once, with a clear line, and nothing else runs.
TEST(WebPage, NoOpenerOnTheMachineIsAnErrorNotACrash) {
    const char* oldPath = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer from getenv; nullopt keeps an unset PATH
    // apart from an empty one.
    const std::optional<std::string> saved = oldPath ? std::optional<std::string>(oldPath) : std::nullopt;
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("webpage-test-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(empty);
    setenv("PATH", empty.c_str(), 1);
    LogCapture logs;
    WebPage::SetOpener({});
    const bool opened = WebPage::Open("https://example.org");
    if (saved)
        setenv("PATH", saved->c_str(), 1);
    else
        unsetenv("PATH");
    std::filesystem::remove_all(empty);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "cannot start xdg-open"));
}

}  // namespace
