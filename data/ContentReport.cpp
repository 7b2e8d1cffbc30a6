/*
 * Appends findings in call order, copying the table and column text so a finding outlives the
 * views passed in.
 */
#include "data/ContentReport.h"

#include <utility>

std::string ContentReport::Finding::Text() const {
    std::string text = table;
    if (row > 0) text += " row " + std::to_string(row);
    if (!column.empty()) text += " " + column;
    return text + ": " + message;
}

void ContentReport::Add(std::string_view table, int row, std::string_view column, std::string message) {
    findings.push_back({std::string(table), row, std::string(column), std::move(message)});
}
