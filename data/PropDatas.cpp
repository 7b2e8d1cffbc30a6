/*
 * Looks props up by a linear search on id, so when an id is listed twice only its first entry is
 * read or changed. OnNumChange(7, 2) without an entry 7 appends {7, 3}.
 */
#include "data/PropDatas.h"

#include <algorithm>

namespace {

auto FindEntry(std::vector<PropData>& entries, int id) {
    return std::find_if(entries.begin(), entries.end(), [id](const PropData& entry) { return entry.id == id; });
}

}  // namespace

void PropDatas::InitDefaultData() { propsArray = {{1, 1}, {2, 1}, {3, 1}, {4, 1}}; }

int PropDatas::GetNum(int id) const {
    const auto found =
        std::find_if(propsArray.begin(), propsArray.end(), [id](const PropData& entry) { return entry.id == id; });
    return found == propsArray.end() ? 0 : found->count;
}

void PropDatas::OnNumChange(int id, int num) {
    const auto found = FindEntry(propsArray, id);
    if (found != propsArray.end())
        found->count += num;
    else
        propsArray.push_back({id, 1 + num});
}
