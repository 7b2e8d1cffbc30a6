#pragma once

#include <cstdint>
#include <string>

// Unlimited lives until the stored end (the setting InfinityLastTime).
class Infinity {
public:
    std::int64_t GetEndTime() const;
    // Now is strictly before the end.
    bool IsInfinity() const;
    // num more seconds, from the running end or from now.
    void AddInfinityTime(std::int64_t num);
    // The time left as a countdown text, 0 once over.
    std::string GetDesc() const;
};
