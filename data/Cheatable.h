#pragma once

#include <functional>
#include <string>
#include <vector>

class PrefsData;

// What the debug overlay may list: the marked holders with their titles, and of each its static
// stored values with theirs.
class Cheatable {
public:
    struct Member {
        std::string name;
        std::string title;
        std::function<PrefsData&()> value;
    };
    struct Holder {
        std::string name;
        std::string title;
        std::vector<Member> members;
    };

    static const std::vector<Holder>& Holders();
};
