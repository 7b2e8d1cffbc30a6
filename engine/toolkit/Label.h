#pragma once

#include <string>

#include "engine/toolkit/Component.h"

namespace engine::toolkit {

// A component with a title (into its child "title") and an icon (into its child "icon"); a missing
// child keeps the value and shows nothing.
class Label : public Component {
public:
    const std::string& title() const { return titleText; }
    void SetTitle(std::string value);
    std::string text() const override { return titleText; }
    void SetText(std::string value) override { SetTitle(std::move(value)); }
    std::string icon() const override { return iconUrl; }
    void SetIcon(std::string value) override;

protected:
    void ConstructExtension(const Package& package, const ItemDescription& description) override;

private:
    std::string titleText;
    std::string iconUrl;
};

}  // namespace engine::toolkit
