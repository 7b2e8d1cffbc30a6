/*
 * Provides the screens, package bindings and surroundings that the home UI tests run in. Static
 * objects register the view classes, root classes and binders during static initialisation, so the
 * manager can later find a screen by name. Each view records its callbacks in a shared list and
 * throws where a test has asked for it. The fixture's constructor resets that shared state and
 * builds an app with settings, sound and language; its destructor takes everything down in an
 * order that respects who uses what.
 */
#include "tests/homeui/HomeUiFixture.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "app/UIViewRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/framework/ReferencePool.h"
#include "engine/toolkit/ObjectFactory.h"
#include "engine/toolkit/Package.h"
#include "engine/toolkit/Settings.h"
#include "ui_bindings/BindingRegistry.h"
#include "ui_bindings/BoundInstance.h"

namespace homeui {

using engine::core::GameObject;
using engine::toolkit::ObjectFactory;
using engine::toolkit::Package;

// A function-local static is created on first use, so it does not depend on the order in which
// globals are initialised. It is shared by all tests, and the fixture's constructor empties it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Returns one screen's calls in order, without the prefix: "Plain_UIView.OnEnable" gives
// "OnEnable". Matching includes the dot, so a screen whose name merely begins the same way is left
// out.
std::vector<std::string> CallsOf(const std::string& screen) {
    std::vector<std::string> own;
    for (const std::string& call : Calls())
        if (call.starts_with(screen + ".")) own.push_back(call.substr(screen.size() + 1));
    return own;
}

// Maps a screen's class name to the callback that should fail, so a screen can have one failing
// callback at a time.
std::map<std::string, std::string>& Throwing() {
    static std::map<std::string, std::string> throwing;
    return throwing;
}

// Counts runs of the HomeFixture binder only; the HomeTwin binder does not touch it.
int& BinderRuns() {
    static int runs = 0;
    return runs;
}

void TestView::Record(const std::string& what) { Calls().push_back(ClassName() + "." + what); }

// Callbacks record themselves before calling this, so a call that fails still appears in the list.
void TestView::MaybeThrow(const std::string& callback) const {
    const auto found = Throwing().find(ClassName());
    if (found != Throwing().end() && found->second == callback)
        throw std::runtime_error(ClassName() + " fails in " + callback);
}

void TestView::OnLanguage() { Record("OnLanguage"); }

void TestView::Awake(const std::any& pramData) {
    // The pointer form of any_cast gives null instead of throwing. An int 7 is recorded as
    // "Awake(7)", while an empty value or another type becomes "Awake(none)".
    const int* number = std::any_cast<int>(&pramData);
    Record("Awake(" + (number != nullptr ? std::to_string(*number) : std::string("none")) + ")");
    MaybeThrow("Awake");
}

void TestView::OnEnable() {
    Record("OnEnable");
    MaybeThrow("OnEnable");
}

void TestView::OnDisable() {
    Record("OnDisable");
    MaybeThrow("OnDisable");
}

void TestView::Update() {
    // Counted instead of recorded, so that passing frames add nothing to Calls(). The count goes
    // up before a requested failure is thrown.
    ++updates;
    MaybeThrow("Update");
}

void TestView::UpdateBySecond() { ++seconds; }

void TestView::OnBlur(bool blur) { Record(blur ? "OnBlur(true)" : "OnBlur(false)"); }

namespace {

// The root class of every fixture screen; the fixture binder registers it for the items it binds.
class FixtureRoot : public engine::toolkit::Component {};

// Pairs a factory for the item's root component with a test for whether an element is of that
// class. The factory captures both names by value because it is called long after this function
// has returned.
UIBindings::BindingClass RootOf(std::string package, std::string item) {
    return {
        [package, item] {
            return std::unique_ptr<engine::toolkit::Element>(
                UIBindings::BoundInstance::Create<FixtureRoot>(package, item));
        },
        [](const engine::toolkit::Element& element) { return dynamic_cast<const FixtureRoot*>(&element) != nullptr; }};
}

using Classes = UIBindings::BindingClasses::Registration;
// "Unbound" has a class but its binder never registers it, as when a package's binder has not run.
const Classes plainRoot{"HomeFixture.UI_Plain", RootOf("HomeFixture", "Plain")};
const Classes maskedRoot{"HomeFixture.UI_Masked", RootOf("HomeFixture", "Masked")};
const Classes fadingRoot{"HomeFixture.UI_Fading", RootOf("HomeFixture", "Fading")};
const Classes openingRoot{"HomeFixture.UI_Opening", RootOf("HomeFixture", "Opening")};
const Classes bothRoot{"HomeFixture.UI_Both", RootOf("HomeFixture", "Both")};
const Classes unboundRoot{"HomeFixture.UI_Unbound", RootOf("HomeFixture", "Unbound")};
const Classes twinRoot{"HomeFixture.UI_Twin", RootOf("HomeFixture", "Twin")};
// The same item name in a second package, so a screen name alone does not decide which package is
// meant.
const Classes otherTwinRoot{"HomeTwin.UI_Twin", RootOf("HomeTwin", "Twin")};
// This and the roots below reuse the "Plain" item, so these screens need no items of their own in
// the package.
const Classes cachedRoot{"HomeFixture.UI_Cached", RootOf("HomeFixture", "Plain")};
const Classes noisyRoot{"HomeFixture.UI_Noisy", RootOf("HomeFixture", "Plain")};
const Classes otherRoot{"HomeFixture.UI_Other", RootOf("HomeFixture", "Plain")};
const Classes sceneRoot{"HomeFixture.UI_ChangeSceneUI", RootOf("HomeFixture", "Plain")};
const Classes loadingRoot{"HomeFixture.UI_LoadingUI", RootOf("HomeFixture", "Plain")};

using Binders = UIBindings::PackageBinders::Registration;
const Binders fixtureBinder{"HomeFixture.HomeFixtureBinder", [] {
                                ++BinderRuns();
                                // Only the items listed here get a root class from the factory.
                                // The screens that reuse "Plain" are covered by its entry.
                                for (const char* item : {"Plain", "Masked", "Fading", "Opening", "Both", "Twin"})
                                    ObjectFactory::Register<FixtureRoot>(Package::ItemAddress("HomeFixture", item));
                            }};
const Binders twinBinder{"HomeTwin.HomeTwinBinder",
                         [] { ObjectFactory::Register<FixtureRoot>(Package::ItemAddress("HomeTwin", "Twin")); }};

class Plain_UIView final : public TestView {};
class Masked_UIView final : public TestView {
public:
    // A handler of the screen's own; showing the screen replaces it with Close.
    void Awake(const std::any& pramData) override {
        TestView::Awake(pramData);
        // The base call comes first, so Awake is recorded even when there is no main component to
        // attach the handler to.
        if (auto* com = mainCom.Get())
            com->GetChild("CloseMask")->onClick.Add("own", engine::toolkit::EventListener::PlainHandler([this] {
                                                        Calls().push_back("Masked_UIView.own click");
                                                    }));
    }
};
class Fading_UIView final : public TestView {};
class Opening_UIView final : public TestView {};
class Both_UIView final : public TestView {};
class Unbound_UIView final : public TestView {};
class Twin_UIView final : public TestView {};
class Missing_UIView final : public TestView {};
class Cached_UIView final : public TestView {
public:
    void Awake(const std::any& pramData) override {
        TestView::Awake(pramData);
        // Set after the base call, so an Awake that is made to throw leaves the flag as it was.
        CacheUI = true;
    }
};
class Noisy_UIView final : public TestView {
public:
    // Set in the constructor, so the flag is already in place the first time the screen comes to
    // show.
    Noisy_UIView() { PlaySound = true; }
};
class Other_UIView final : public TestView {};
class ChangeSceneUI_UIView final : public TestView {};

// Constructing these objects does the registering; nothing refers to them by name afterwards. A
// screen class added above needs its own line here before it can be opened.
const GameMain::UIViewRegistration<Plain_UIView> registerPlain;
const GameMain::UIViewRegistration<Masked_UIView> registerMasked;
const GameMain::UIViewRegistration<Fading_UIView> registerFading;
const GameMain::UIViewRegistration<Opening_UIView> registerOpening;
const GameMain::UIViewRegistration<Both_UIView> registerBoth;
const GameMain::UIViewRegistration<Unbound_UIView> registerUnbound;
const GameMain::UIViewRegistration<Twin_UIView> registerTwin;
const GameMain::UIViewRegistration<Missing_UIView> registerMissing;
const GameMain::UIViewRegistration<Cached_UIView> registerCached;
const GameMain::UIViewRegistration<Noisy_UIView> registerNoisy;
const GameMain::UIViewRegistration<Other_UIView> registerOther;
const GameMain::UIViewRegistration<ChangeSceneUI_UIView> registerScene;

// Fills the folder with links and makes it the app's resource root. Data and sounds are the
// shipped ones, while UI packages come from the test fixtures. Creating a link fails if its name
// is taken, so the folder must be fresh for each test.
support::HeadlessApp::Options Prepared(const std::filesystem::path& folder) {
    const std::filesystem::path shipped = std::filesystem::path(VELLOMAR_SOURCE_ASSETS) / "Resources";
    std::filesystem::create_directory_symlink(shipped / "Jsons", folder / "Jsons");
    std::filesystem::create_directory_symlink(shipped / "sounds", folder / "sounds");
    std::filesystem::create_directory_symlink(
        std::filesystem::path(VELLOMAR_SOURCE_ASSETS).parent_path() / "tests/homeui/fixtures/UIPackage",
        folder / "UIPackage");
    support::HeadlessApp::Options options;
    options.resourceRoot = folder.string();
    return options;
}

}  // namespace

// The old resource root is saved before the app receives its own, so the destructor can restore
// it. Members are initialised in the order the class declares them, not in the order written here,
// so the declarations must keep this sequence.
HomeUiTest::HomeUiTest()
    : previousRoot(engine::core::Resources::Root()),
      app(Prepared(resources.Path())),
      root(std::make_unique<engine::toolkit::Root>()),
      store(engine::store::PreferenceStore::Open(storeFolder.Path())) {
    // These three live as long as the process, so leftovers from an earlier test would otherwise
    // be counted in this one.
    Calls().clear();
    Throwing().clear();
    BinderRuns() = 0;
    settings = &GameObject::Create("Settings").AddComponent<PlayerSettingComponent>(*store);
    sound = &GameObject::Create("Sound").AddComponent<SoundComponent>();
    EXPECT_TRUE(sound->Init());
    language = &GameObject::Create("Language").AddComponent<LanguageDataComponent>();
    language->OnLanguageDataComponent();
}

HomeUiTest::~HomeUiTest() {
    // The manager's views and the settings go while the toolkit root and the store they use still exist.
    if (manager != nullptr) engine::core::Object::DestroyImmediate(manager->gameObject());
    // The list type is spelled out because the pointers have different types and a bare braced
    // list could not be deduced. A test that destroys one of these components itself must set its
    // pointer to null, which is skipped here.
    for (engine::core::Component* component :
         std::initializer_list<engine::core::Component*>{language, sound, settings})
        if (component != nullptr) engine::core::Object::DestroyImmediate(component->gameObject());
    root.reset();
    // Packages, factory, settings and pools are shared by the whole process, so they are emptied
    // for the next test.
    Package::RemoveAllPackages();
    ObjectFactory::Clear();
    engine::toolkit::Settings::Reset();
    engine::framework::ReferencePool::ClearAll();
    engine::core::Resources::SetRoot(previousRoot);
}

// Call this once per test and before Open, View or ComponentId, which use `manager` without a
// check. A second call would replace the pointer, and the destructor destroys only the object it
// last held.
GameMain::UIManager& HomeUiTest::WakeManager() {
    manager = &GameObject::Create("UIManager").AddComponent<GameMain::UIManager>();
    return *manager;
}

// Gives null when the manager returns no view or one that is not a TestView. An exception from
// opening the screen passes through to the test.
TestView* HomeUiTest::Open(const std::string& screen, const std::any& pramData) {
    return dynamic_cast<TestView*>(manager->OpenUI(screen, pramData));
}

TestView* HomeUiTest::View(const std::string& screen) { return dynamic_cast<TestView*>(manager->GetUI(screen)); }

// Returns 0 when the screen has no view or no root component. Comparing the ids from before and
// after a step tells a kept component from a rebuilt one.
int HomeUiTest::ComponentId(const std::string& screen) {
    const TestView* view = View(screen);
    const engine::toolkit::Component* com = view != nullptr ? view->GetRootGcom() : nullptr;
    return com != nullptr ? com->GetInstanceId() : 0;
}

}  // namespace homeui
