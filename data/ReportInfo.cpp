/*
 * Counts one report, first growing the list with zeros up to its entry.
 */
#include "data/ReportInfo.h"

#include <cstddef>

int ReportInfo::ReportTemp(int idx) {
    const std::size_t entry = static_cast<std::size_t>(idx - 6);
    while (temp.size() <= entry) temp.push_back(0);
    return ++temp[entry];
}
