#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/ContentRuleSet.h"
#include "engine/core/DateTime.h"

// The rules the configuration tables keep, read from the tables alone: each table loads the way the
// game loads it; ids run 1..N where the game walks them; every key a table or the code names has a
// localised row with all three languages; every localised text is a valid format; and the shapes
// the screens rely on (level stages, journey kinds, shop offers, rooms, the daily table's reach).
class TableRules : public ContentRuleSet {
public:
    // The daily table must reach at least a year past today.
    explicit TableRules(engine::core::DateTime today);

    std::string_view Name() const override { return "tables"; }
    void Check(ContentReport& report) const override;

    // The keys the code asks the localisation table for by name.
    static const std::vector<std::string>& CodeKeys();

private:
    engine::core::DateTime today;
};
