#pragma once

// Home decoration as the entry and the home procedure reach it: the decoration component implements
// it and is looked up through it.
class HomeDecoration {
public:
    virtual ~HomeDecoration() = default;

    // Restores the owned decoration groups from the settings store, checked against the tables.
    virtual void InitData() = 0;
    // Opens the placing screen and lays out the current room; after the main screen has opened.
    virtual void InitDecoration() = 0;
};
