#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the content checker found: each fault with its table, row (1-based in file order; 0 for the
// table as a whole) and column.
class ContentReport {
public:
    struct Finding {
        std::string table;
        int row = 0;
        std::string column;
        std::string message;

        // "LevelConfigInfo row 3 levels: ..." or "LevelConfigInfo: ...".
        std::string Text() const;
    };

    void Add(std::string_view table, int row, std::string_view column, std::string message);
    const std::vector<Finding>& Findings() const { return findings; }
    bool Clean() const { return findings.empty(); }

private:
    std::vector<Finding> findings;
};
