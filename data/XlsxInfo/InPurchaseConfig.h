/*
 * Keeps a product's texts, amounts and stage numbers in one value type, with a static list that
 * ties names to members. The list gives generic code access to a row's fields through member
 * pointers, so the struct itself holds no parsing or checking. A row can therefore hold any
 * combination of values, and code that uses it must not assume that the struct has validated them.
 */
#pragma once

#include <string>
#include <tuple>

#include "data/JsonRecord.h"

namespace XlsxInfo {

// A row of the table Jsons\InPurchaseConfig: one shop product or offer. Copying gives the row's clone.
struct InPurchaseConfig {
    static constexpr const char* TableName = "InPurchaseConfig";

    int id = 0;
    int type = 0;
    // Held as text, so the characters are kept as given; arithmetic on it would need a conversion
    // first.
    std::string price;
    std::string productId;
    std::string appstoreProductId;
    int gold = 0;
    int trueGold = 0;
    // prop4 stands ahead of prop1 here and in the tuple. Positional initialisation follows
    // declaration order, so sorting these members would silently shift values between fields of
    // the same type.
    int prop4 = 0;
    int prop1 = 0;
    int prop2 = 0;
    int prop3 = 0;
    int time = 0;
    std::string priceOff;
    std::string icon;
    std::string name;
    int stage = 0;
    int stageEnd = 0;

    static constexpr auto JsonMembers() {
        return std::make_tuple(JsonRecord::Field("id", &InPurchaseConfig::id),
                               JsonRecord::Field("type", &InPurchaseConfig::type),
                               JsonRecord::Field("price", &InPurchaseConfig::price),
                               JsonRecord::Field("productId", &InPurchaseConfig::productId),
                               JsonRecord::Field("appstoreProductId", &InPurchaseConfig::appstoreProductId),
                               JsonRecord::Field("gold", &InPurchaseConfig::gold),
                               JsonRecord::Field("trueGold", &InPurchaseConfig::trueGold),
                               JsonRecord::Field("prop4", &InPurchaseConfig::prop4),
                               JsonRecord::Field("prop1", &InPurchaseConfig::prop1),
                               JsonRecord::Field("prop2", &InPurchaseConfig::prop2),
                               JsonRecord::Field("prop3", &InPurchaseConfig::prop3),
                               JsonRecord::Field("time", &InPurchaseConfig::time),
                               JsonRecord::Field("priceOff", &InPurchaseConfig::priceOff),
                               JsonRecord::Field("icon", &InPurchaseConfig::icon),
                               JsonRecord::Field("name", &InPurchaseConfig::name),
                               JsonRecord::Field("stage", &InPurchaseConfig::stage),
                               JsonRecord::Field("stageEnd", &InPurchaseConfig::stageEnd));
    }
};

}  // namespace XlsxInfo
