/*
 * Covers the choice of the player's language, the lookup of texts in it and the components that
 * show the result on labels, parts, colours and textures. The fixture builds one entry object with
 * event, setting and language components over a small table. Changing the language through
 * OnChangeLanguage stores it, calls the installed screens at once and queues an event that reaches
 * the labels one frame later. Tests that only need a different language set curLanguage directly
 * and so bypass all of that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/LangChangeEventArg.h"
#include "data/LanguageDataComponent.h"
#include "data/LanguageScreens.h"
#include "data/LocalizationImage.h"
#include "data/LocalizationMaterialTexture.h"
#include "data/LocalizationPart.h"
#include "data/LocalizationText.h"
#include "data/LocalizationTextColor.h"
#include "data/PlayerSettingComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/framework/EventComponent.h"
#include "engine/ugui/Text.h"
#include "platform/CrossAndroid.h"
#include "tests/data/TableFixture.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::core::GameObject;
using engine::core::LogLevel;

// Each row sets up one case: a repeated key, an empty French cell, a row with no text at all, a
// line break, and two texts that fail as formats. In this raw string \\n is a JSON escape for a
// backslash followed by an n, which a label must show as a real line break.
constexpr const char* table = R"({"data":[
{"Key":"hello","English":"Hello","French":"Bonjour","German":"Hallo"},
{"Key":"hello","English":"Second","French":"Second","German":"Second"},
{"Key":"noFrench","English":"Only English","French":"","German":"Nur Deutsch"},
{"Key":"blank","English":"","French":"","German":""},
{"Key":"score","English":"Score {0}\\nnow","French":"Score {0}","German":"Punkte {0}"},
{"Key":"badIndex","English":"a {1} b","French":"a {1} b","German":"a {1} b"},
{"Key":"stray","English":"a { b","French":"a { b","German":"a { b"}]})";

// The object is handed over to LanguageScreens, so the count is kept by reference in the test,
// where it can still be read.
class CountingScreens final : public LanguageScreens {
public:
    explicit CountingScreens(int& calls) : calls(calls) {}
    void OnLanguage() override { ++calls; }

private:
    int& calls;
};

class Languages : public ::testing::Test {
protected:
    // The table and the event and setting components are in place before the language component is
    // added, so it finds them from the start.
    Languages() {
        CrossAndroid::Instance();
        tables.Write("LanguageInfo", table);
        GameObject& entry = GameObject::Create("Entry");
        events = &entry.AddComponent<engine::framework::EventComponent>();
        settings = &entry.AddComponent<PlayerSettingComponent>(app.Store());
        languages = &entry.AddComponent<LanguageDataComponent>();
    }
    // Installed screens outlive the fixture's objects, so they are removed here; otherwise a later
    // test that expects none would find them.
    ~Languages() override { LanguageScreens::Uninstall(); }

    void Device(const std::string& code) { app.Host().Answer("getLanguageAndCountry", code); }
    // Takes a plain number so that tests can also store values that no Language has.
    void Stored(int language) { settings->SaveSetting(PlayerSettingEnum::ClientLanguage, language); }

    // Declared first, so it is built before the other members and destroyed after them.
    support::HeadlessApp app;
    data_testing::TableFolder tables;
    engine::framework::EventComponent* events = nullptr;
    PlayerSettingComponent* settings = nullptr;
    LanguageDataComponent* languages = nullptr;
};

TEST_F(Languages, TheDeviceDecidesUntilThePlayerChooses) {
    struct Case {
        const char* device;
        Language expected;
    };
    Device("fr_FR");
    languages->SetLanguage();
    EXPECT_EQ(languages->CurLanguage(), Language::French);
    EXPECT_EQ(languages->GetLocalization("hello"), "Bonjour");
    languages->OnChangeLanguage(Language::English);
    // German is neither the device's language nor the stored one, so an English result can only
    // have come from the stored choice.
    languages->curLanguage = Language::German;
    languages->SetLanguage();
    EXPECT_EQ(languages->CurLanguage(), Language::English) << "the stored choice wins over the device";

    // The part before the underscore is enough, as "de" without a country shows, and pt_BR ends up
    // as English. Each case runs in an app of its own with its own host answer.
    for (const Case& c : {Case{"fr_FR", Language::French}, Case{"de", Language::German}, Case{"pt_BR", Language::English}}) {
        support::HeadlessApp run;
        CrossAndroid::Instance();
        run.Host().Answer("getLanguageAndCountry", c.device);
        EXPECT_EQ(LanguageDataComponent::SystemLanguage(), c.expected) << c.device;
    }
}

// An empty cell falls back to the English one, and if that is empty too, or the key is unknown,
// the key itself is returned. Spanish has no column in the table, so it also gives English, but
// with an error.
TEST_F(Languages, LookupsFallBackToEnglishThenToTheKey) {
    struct Case {
        Language language;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {Language::French, "hello", "Bonjour"},       {Language::German, "hello", "Hallo"},
        {Language::French, "noFrench", "Only English"}, {Language::German, "noFrench", "Nur Deutsch"},
        {Language::French, "blank", "blank"},           {Language::English, "missing", "missing"},
        {Language::Spanish, "hello", "Hello"},
    };
    for (const Case& c : cases) {
        languages->curLanguage = c.language;
        EXPECT_EQ(languages->GetLocalization(c.key), c.expected) << c.key;
    }
    EXPECT_TRUE(app.Logs().Contains("LanguageInfoDic doesn't contains key:missing"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "LanguageInfo doesn't have language:Spanish"));
    EXPECT_EQ(languages->GetLocalizationConfig("hello")->English, "Hello") << "the first row of a key wins";
    EXPECT_EQ(languages->GetLocalizationConfig("missing"), nullptr);
    EXPECT_EQ(LanguageDataComponent::ConvertCashToLanguage(1200, true), "1200");
}

// The error is logged for each lookup and not just once, so two lookups make two lines. 3 is the
// stored number of Spanish; 99 has no name, so its error shows the number.
TEST_F(Languages, AStoredLanguageWithoutAColumnShowsEnglishAndLogsEachLookup) {
    Stored(3);
    languages->SetLanguage();
    EXPECT_EQ(languages->CurLanguage(), Language::Spanish);
    EXPECT_EQ(languages->GetLocalization("hello"), "Hello");
    EXPECT_EQ(languages->GetLocalization("hello"), "Hello");
    int errors = 0;
    for (const auto& line : app.Logs().Lines())
        if (line.text.find("LanguageInfo doesn't have language:Spanish") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 2);
    Stored(99);
    languages->SetLanguage();
    EXPECT_EQ(languages->GetLocalization("hello"), "Hello");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "LanguageInfo doesn't have language:99"));
}

TEST_F(Languages, AChangeStoresTellsTheScreensAtOnceAndQueuesTheEvent) {
    int screenCalls = 0;
    languages->OnChangeLanguage(Language::German);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "no home screens are installed"));
    // Delivers the event of the first change before anything subscribes; left in the queue, it
    // would be counted in heard as well.
    app.StepFrames(1);
    LanguageScreens::Install(std::make_unique<CountingScreens>(screenCalls));
    int heard = 0;
    events->Subscribe(LangChangeEventArg::EventId(), [&](const std::any&, const auto&) { ++heard; });
    languages->OnChangeLanguage(Language::French);
    // 8 is the stored number of French.
    EXPECT_EQ(settings->ReadSetting<int>(PlayerSettingEnum::ClientLanguage), 8);
    EXPECT_EQ(screenCalls, 1);
    EXPECT_EQ(heard, 0) << "the event waits for the event component's update";
    app.StepFrames(1);
    EXPECT_EQ(heard, 1);
}

// The label and its localizing component sit on the same object, and the label is added first so
// that there is a text to write to.
class LocalizedText : public Languages {
protected:
    LocalizedText() {
        GameObject& object = GameObject::Create("Label");
        text = &object.AddComponent<engine::ugui::Text>();
        text->SetText("before");
        localized = &object.AddComponent<LocalizationText>();
    }
    engine::ugui::Text* text = nullptr;
    LocalizationText* localized = nullptr;
};

TEST_F(LocalizedText, ShowsTheKeyWithItsInsertPrefixSuffixAndLineBreaks) {
    localized->SetKey("score");
    EXPECT_EQ(text->text(), "Score \nnow") << "nothing inserted yet";
    localized->SetInsertText("12");
    EXPECT_EQ(text->text(), "Score 12\nnow");
    // Assigning this field redraws nothing by itself; the SetPrefix below does. The insert 12
    // first goes into insertRich and gives <b>12</b>, that goes into the {0} of the table's text,
    // and prefix and suffix are then put around the whole.
    localized->insertRich = "<b>{0}</b>";
    localized->SetPrefix("[");
    localized->SetSuffix("]");
    EXPECT_EQ(text->text(), "[Score <b>12</b>\nnow]");
    EXPECT_EQ(localized->InsertText(), "<b>12</b>");

    languages->OnChangeLanguage(Language::French);
    // The label hears of the change through the queued event, so a frame has to pass. The French
    // text has no line break, hence the shorter result.
    app.StepFrames(1);
    EXPECT_EQ(text->text(), "[Score <b>12</b>]");
}

// "a {1} b" asks for a second insert where only {0} exists, and "a { b" has a brace that is never
// closed. Starting from a valid key gives a known text that must survive both.
TEST_F(LocalizedText, ABadFormatLogsTheKeyAndKeepsTheShownText) {
    localized->SetKey("hello");
    for (const char* key : {"badIndex", "stray"}) {
        localized->SetKey(key);
        EXPECT_EQ(text->text(), "Hello") << key;
        EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, std::string("the text of key \"") + key + "\" is no format"));
    }
}

TEST_F(LocalizedText, ADisabledComponentCatchesUpWhenEnabled) {
    localized->SetKey("hello");
    localized->SetEnabled(false);
    languages->OnChangeLanguage(Language::German);
    // The event goes out while the component is disabled, so it is missed; enabling has to redraw
    // the label without another event.
    app.StepFrames(1);
    EXPECT_EQ(text->text(), "Hello");
    localized->SetEnabled(true);
    EXPECT_EQ(text->text(), "Hallo");
}

TEST_F(Languages, PartsColoursAndTexturesFollowTheLanguage) {
    GameObject& holder = GameObject::Create("Part");
    GameObject& fallback = GameObject::Create("Default");
    GameObject& frenchA = GameObject::Create("FrA");
    GameObject& frenchB = GameObject::Create("FrB");
    GameObject& german = GameObject::Create("De");
    LocalizationPart& part = holder.AddComponent<LocalizationPart>();
    part.defaultObeject = &fallback;
    // French is listed twice, with German in between, because every object of the current language
    // must be shown and not just the first match.
    part.languageObjects = {{Language::French, &frenchA}, {Language::German, &german}, {Language::French, &frenchB}};

    // Setting the field sends no event, so RefreshDisplay is called by hand after each change.
    languages->curLanguage = Language::French;
    part.RefreshDisplay();
    EXPECT_TRUE(frenchA.activeSelf() && frenchB.activeSelf());
    EXPECT_FALSE(german.activeSelf() || fallback.activeSelf());
    languages->curLanguage = Language::English;
    part.RefreshDisplay();
    EXPECT_FALSE(frenchA.activeSelf() || frenchB.activeSelf() || german.activeSelf());
    EXPECT_TRUE(fallback.activeSelf());

    GameObject& label = GameObject::Create("Coloured");
    engine::ugui::Text& text = label.AddComponent<engine::ugui::Text>();
    LocalizationTextColor& colour = label.AddComponent<LocalizationTextColor>();
    colour.defaultColor = engine::core::Color(1, 0, 0, 1);
    colour.languageColors = {{Language::German, engine::core::Color(0, 0, 1, 1)}};
    // The language is still English here, which has no colour of its own, so the default red
    // applies.
    colour.RefreshDisplay();
    EXPECT_EQ(text.color(), engine::core::Color(1, 0, 0, 1));
    languages->curLanguage = Language::German;
    colour.RefreshDisplay();
    EXPECT_EQ(text.color(), engine::core::Color(0, 0, 1, 1));

    LocalizationMaterialTexture& textured = holder.AddComponent<LocalizationMaterialTexture>();
    textured.material = std::make_shared<engine::render::Material>();
    textured.RefreshDisplay();
    EXPECT_EQ(textured.material->mainTexture(), nullptr) << "no entry for German: the default (none)";
}

}  // namespace
