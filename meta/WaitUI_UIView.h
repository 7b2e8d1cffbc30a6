#pragma once

#include <any>

#include "app/BaseUIView.h"

namespace GameMain {

// The busy overlay over a purchase or a restore: what it shows and animates is its package's.
class WaitUI_UIView final : public BaseUIView {
public:
    static void Register();

    void Awake(const std::any&) override {}
    void OnEnable() override {}
    void OnDisable() override {}
};

}  // namespace GameMain
