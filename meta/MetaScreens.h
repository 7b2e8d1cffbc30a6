#pragma once

// What the home screens of this folder put into the program's registries: the screen classes by
// name and the effect templates. The composition root calls it once at start-up (again is harmless);
// a static library would leave out registrations nothing else refers to.
class MetaScreens {
public:
    static void Register();
};
