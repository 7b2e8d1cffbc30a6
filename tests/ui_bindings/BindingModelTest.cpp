/*
 * Checks the model that binding classes are generated from: package descriptions go in, and
 * classes with their named fields, or errors, come out. For good input the model is reshaped into
 * the form of the committed JSON tables and compared class by class. For bad input, each case
 * edits the fixture package, and either the parser or the model must refuse it with an error
 * naming the file. A further test counts the entries of the committed component table without
 * building a model.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/toolkit/PackageParser.h"
#include "tests/ui_bindings/BindingsTest.h"
#include "ui_bindings/BindingModel.h"

namespace {

namespace fs = std::filesystem;
using bindings_test::Fixtures;
using bindings_test::ReadJson;
using nlohmann::ordered_json;
using UIBindings::BindingModel;
using UIBindings::DescriptionFile;

// The model in the shape of the committed tables, keyed "Package.Class".
std::map<std::string, ordered_json> AsTables(const BindingModel::Result& model) {
    std::map<std::string, ordered_json> classes;
    for (const auto& package : model.packages)
        for (const auto& bound : package.classes) {
            ordered_json fields = ordered_json::array();
            for (const auto& field : bound.fields) {
                ordered_json entry{{"field", field.name},
                                   {"element", field.element},
                                   {"group", std::string(UIBindings::GroupName(field.group))}};
                // The class name wins over the kind, and a field with neither gets no such key.
                // That matters because the comparison is made on the dumped text.
                if (!field.className.empty()) entry["class"] = field.className;
                else if (!field.kind.empty()) entry["kind"] = field.kind;
                fields.push_back(entry);
            }
            // The keys must go in as the committed tables have them, since ordered_json keeps
            // insertion order and dumps in it.
            classes[package.name + "." + bound.name] = {{"package", package.name}, {"class", bound.name},
                                                        {"kind", bound.kind},      {"url", bound.url},
                                                        {"fields", fields}};
        }
    return classes;
}

// Keys the committed entries the way AsTables keys the model. A missing "classes", "package" or
// "class" throws, and of two entries for one class the later one stays.
std::map<std::string, ordered_json> TablesOf(const ordered_json& tables) {
    std::map<std::string, ordered_json> classes;
    for (const auto& entry : tables.at("classes"))
        classes[entry.at("package").get<std::string>() + "." + entry.at("class").get<std::string>()] = entry;
    return classes;
}

// Compares in both directions, so a class lacking on either side is reported by name. The ASSERT
// leaves only this helper; the calling test goes on.
void ExpectModelEqualsTables(const BindingModel::Result& model, const ordered_json& tables) {
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(model.errors.empty()) << model.errors.front();
    const auto generated = AsTables(model);
    const auto expected = TablesOf(tables);
    for (const auto& [name, entry] : expected) {
        const auto found = generated.find(name);
        if (found == generated.end()) {
            ADD_FAILURE() << name << " is not generated";
            continue;
        }
        // The text carries the order of keys and fields, so a field that moved within its class
        // fails as well.
        EXPECT_EQ(found->second.dump(1), entry.dump(1)) << name;
    }
    for (const auto& [name, entry] : generated)
        EXPECT_TRUE(expected.contains(name)) << name << " is generated but not in the tables";
}

// Reads the descriptions in the order given. One that cannot be read fails the running test and is
// left out, so the others are still compared.
std::vector<DescriptionFile> ReadAll(const std::vector<fs::path>& paths) {
    std::vector<DescriptionFile> files;
    for (const fs::path& path : paths) {
        auto file = BindingModel::Read(path.string());
        EXPECT_TRUE(file) << path;
        if (file) files.push_back(std::move(*file));
    }
    return files;
}

TEST(BindingModel, FixturePackagesGiveTheirTables) {
    const auto model = BindingModel::Build(
        ReadAll({Fixtures() / "BindFixture_desc.json", Fixtures() / "BindRoom_desc.json"}));
    ExpectModelEqualsTables(model, ReadJson(Fixtures() / "FixtureTables.json"));
}

// Packages and kinds must each add up to the 126 classes: 120 + 3 + 1 + 1 + 1 and 74 + 46 + 5 + 1.
// A change to the committed table has to be matched by these numbers.
TEST(BindingModel, ComponentTablesHoldTheListedTotals) {
    const ordered_json tables = ReadJson(Fixtures() / "ComponentTables.json");
    std::map<std::string, int> packages, kinds, groups;
    for (const auto& entry : tables.at("classes")) {
        ++packages[entry.at("package").get<std::string>()];
        ++kinds[entry.at("kind").get<std::string>()];
        for (const auto& field : entry.at("fields")) ++groups[field.at("group").get<std::string>()];
    }
    EXPECT_EQ(tables.at("classes").size(), 126u);
    EXPECT_EQ(packages, (std::map<std::string, int>{{"GamePackage", 120},
                                                    {"LoadingPackage", 3},
                                                    {"PlaceGroup1Package", 1},
                                                    {"PlaceGroup2Package", 1},
                                                    {"PlaceGroup3Package", 1}}));
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"component", 74}, {"button", 46}, {"progress bar", 5}, {"label", 1}}));
    EXPECT_EQ(groups, (std::map<std::string, int>{{"controller", 95}, {"child", 546}, {"transition", 90}}));
}

// The descriptions the build generates from; the test fails until all five ship.
TEST(BindingModel, ShippedPackagesGiveTheComponentTables) {
    const fs::path assets = VELLOMAR_SOURCE_ASSETS;
    const std::vector<fs::path> shipped{assets / "Resources/UIPackage/LoadingPackage_desc.json",
                                        assets / "Bundles/gameui/GamePackage_desc.json",
                                        assets / "Bundles/placegroup1/PlaceGroup1Package_desc.json",
                                        assets / "Bundles/placegroup2/PlaceGroup2Package_desc.json",
                                        assets / "Bundles/placegroup3/PlaceGroup3Package_desc.json"};
    for (const fs::path& path : shipped) ASSERT_TRUE(fs::exists(path)) << path << " does not ship yet";
    ExpectModelEqualsTables(BindingModel::Build(ReadAll(shipped)), ReadJson(Fixtures() / "ComponentTables.json"));
}

// What the generator refuses: each case changes the fixture package and names the fault it must report.
struct Refusal {
    const char* what;
    std::function<void(ordered_json&)> change;
    const char* reported;  // empty: the parser refuses the description itself
};

// Gives a reference, so a case edits the item where it stands in the package; an unknown name
// throws and fails the case.
ordered_json& Item(ordered_json& package, const std::string& name) {
    for (auto& item : package["items"])
        if (item["name"] == name) return item;
    throw std::runtime_error("no item " + name);
}

class Refusals : public ::testing::TestWithParam<Refusal> {};

// The edited package is turned back into text and parsed under a file name that no real file needs
// to have. A case with an empty reported text must already fail in the parser; the others must
// parse and then give exactly one model error.
TEST_P(Refusals, NameFileItemAndReason) {
    ordered_json package = ReadJson(Fixtures() / "BindFixture_desc.json");
    GetParam().change(package);
    // Has to exist before Parse runs in order to catch the error logged there.
    engine::core::LogCapture log;
    auto description = engine::toolkit::PackageParser::Parse(package.dump(), "Changed_desc.json");
    if (std::string(GetParam().reported).empty()) {
        EXPECT_FALSE(description);
        EXPECT_TRUE(log.Contains(engine::core::LogLevel::Error, "Changed_desc.json"));
        return;
    }
    ASSERT_TRUE(description);
    const auto model = BindingModel::Build({{"Changed_desc.json", std::move(*description)}});
    ASSERT_EQ(model.errors.size(), 1u);
    EXPECT_NE(model.errors[0].find("Changed_desc.json: item \""), std::string::npos) << model.errors[0];
    EXPECT_NE(model.errors[0].find(GetParam().reported), std::string::npos) << model.errors[0];
}

// Field names are "m_" plus the element's name. In Toggle, controller 1 "lock" holds m_lock, so
// child 0 "lock" becomes m_lock_2, and child 1 renamed to "lock_2" runs into it. Two children of
// one name, or a transition named like a controller, get no suffix and are refused.
INSTANTIATE_TEST_SUITE_P(
    BindingModel, Refusals,
    ::testing::Values(
        Refusal{"item id twice", [](ordered_json& p) { Item(p, "Empty")["id"] = "bdg001"; }, ""},
        Refusal{"item name twice", [](ordered_json& p) { Item(p, "Empty")["name"] = "Badge"; }, ""},
        Refusal{"instance of an unknown item",
                [](ordered_json& p) { Item(p, "Panel")["children"][1]["src"] = "Nowhere"; },
                "item \"Panel\": child 1 \"badge\": \"Nowhere\" names no item"},
        Refusal{"instance of an unknown package's item",
                [](ordered_json& p) { Item(p, "Panel")["children"][1]["src"] = "ui://zzzzzzzzbdg001"; },
                "names no item"},
        Refusal{"component built from an image",
                [](ordered_json& p) { Item(p, "Panel")["children"][1]["src"] = "Dot"; }, "is image, not component"},
        Refusal{"name that is no identifier",
                [](ordered_json& p) { Item(p, "Badge")["children"][1]["name"] = "title bar"; },
                "item \"Badge\": child 1 \"title bar\": \"m_title bar\" is no identifier"},
        Refusal{"item name that is no class name", [](ordered_json& p) {
                    // The class name is "UI_" plus the item name, and a C++ identifier cannot hold
                    // the hyphen.
                    p["items"].push_back({{"id", "bad001"}, {"name", "Em-pty"}, {"type", "component"}});
                },
                "\"UI_Em-pty\" is no class name"},
        Refusal{"a second child of one name",
                [](ordered_json& p) { Item(p, "Badge")["children"][1]["name"] = "n0"; },
                "child 1 \"n0\": \"m_n0\" is already bound by child 0 \"n0\""},
        Refusal{"a child clashing beyond the suffix",
                [](ordered_json& p) { Item(p, "Toggle")["children"][1]["name"] = "lock_2"; },
                "child 1 \"lock_2\": \"m_lock_2\" is already bound by child 0 \"lock\""},
        Refusal{"a transition named like a controller",
                [](ordered_json& p) { Item(p, "Toggle")["transitions"][0]["name"] = "lock"; },
                "transition 0 \"lock\": \"m_lock\" is already bound by controller 1 \"lock\""},
        Refusal{"a component holding itself",
                [](ordered_json& p) {
                    // The panel already holds a badge as child 1, so a panel inside the badge
                    // closes the loop Panel, Badge, Panel.
                    Item(p, "Badge")["children"].push_back({{"name", "again"}, {"kind", "component"}, {"src", "Panel"}});
                },
                "holds an instance of itself"}),
    [](const auto& info) {
        // Test names take only letters, digits and underscores, so anything else, such as the
        // apostrophe in "package's", becomes an underscore. The cast is there because isalnum is
        // undefined for negative char values.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
