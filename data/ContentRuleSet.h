#pragma once

#include <string_view>

class ContentReport;

// One family of content rules (tables, levels, art, packages), run by the content checker over
// the resource root that is set.
class ContentRuleSet {
public:
    virtual ~ContentRuleSet() = default;
    virtual std::string_view Name() const = 0;
    virtual void Check(ContentReport& report) const = 0;
};
