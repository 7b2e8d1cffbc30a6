/*
 * Keeps one store pointer shared by every wrapper, so a single Bind serves them all and Unbind
 * cuts them all off. Store() reads that pointer at each call, so callers must test the result for
 * null.
 */
#include "data/PrefsData.h"

#include <utility>

#include "engine/core/Log.h"

PrefsData::PrefsData(std::string key) : keyText(std::move(key)) {}

PrefsData::~PrefsData() = default;

void PrefsData::Bind(engine::store::PreferenceStore& store) { boundStore = &store; }

void PrefsData::Unbind() { boundStore = nullptr; }

engine::store::PreferenceStore* PrefsData::Store() const {
    if (!boundStore) engine::core::Log::Error("PrefsData: no preference store is bound for \"" + keyText + "\"");
    return boundStore;
}

void PrefsData::ReportUnparsable(std::string_view kind, std::string_view text) const {
    engine::core::Log::Error("PrefsData: \"" + std::string(text) + "\" is not " + std::string(kind) + " for \"" +
                             keyText + "\"; nothing stored");
}
