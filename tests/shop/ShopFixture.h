/*
 * Sets up purchase tests so that a tap on a price runs through billing to the scripted host. The
 * constructor installs the services, clears billing state and loads the shipped purchase table;
 * the destructor undoes the first two for the next test. A test that needs other products swaps
 * the table before it opens a window.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GamePlatformServices.h"
#include "data/ConfigManager.h"
#include "data/ConfigTable.h"
#include "data/XlsxInfo/InPurchaseConfig.h"
#include "engine/framework/ComponentRegistry.h"
#include "platform/CrossAndroid.h"
#include "platform/GameServices.h"
#include "platform/InAppPurchaseController.h"
#include "tests/screens/ScreensFixture.h"

namespace shop_test {

// The home screens over the shipped packages and purchase table, with the game's services installed
// so a tap on a price reaches billing and the scripted host.
class PurchaseScreens : public screens_test::ScreensTest {
protected:
    PurchaseScreens() {
        GameServices::Install(std::make_unique<GamePlatformServices>());
        InAppPurchaseController::ResetForRun();
        CrossAndroid::Instance();
        std::string error;
        config->inPurchaseConfigDic = ConfigManager::LoadConfig<XlsxInfo::InPurchaseConfig>(error);
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // load is recorded and the set-up runs on.
        EXPECT_NE(config->inPurchaseConfigDic, nullptr) << error;
    }
    ~PurchaseScreens() override {
        // Billing is reset while the services are still installed, the reverse of the order in the
        // constructor.
        InAppPurchaseController::ResetForRun();
        GameServices::Install(nullptr);
    }

    void UseRows(std::vector<XlsxInfo::InPurchaseConfig> rows) {
        std::string error;
        auto table = ConfigTable<XlsxInfo::InPurchaseConfig>::FromRows(std::move(rows), error);
        // Rows that do not form a table give an empty result with the reason in error, and the
        // table in use then stays in place.
        ASSERT_TRUE(table.has_value()) << error;
        config->inPurchaseConfigDic = std::make_unique<ConfigTable<XlsxInfo::InPurchaseConfig>>(std::move(*table));
    }

    void TapCenter(engine::toolkit::Element& element) { app.Tap(element.LocalToGlobal(element.size() * 0.5f)); }
};

}  // namespace shop_test
