#pragma once

#include <string>
#include <string_view>

namespace engine::store {
class PreferenceStore;
}

// A value under a plain text key of the preference store, with its default. Every read goes to the
// store and every write goes there at once; nothing is cached. ToString and ResetValue show and set
// the value as text (the debug overlay edits values through them); a text that does not parse is
// logged and nothing is stored.
//
// The wrappers reach the one store the program bound; unbound, a read answers the default and a
// write is dropped, each with an error.
class PrefsData {
public:
    explicit PrefsData(std::string key);
    virtual ~PrefsData();

    const std::string& key() const { return keyText; }

    virtual std::string ToString() const = 0;
    // False, logged, when the text does not parse.
    virtual bool ResetValue(std::string_view obj) = 0;

    // The store outlives the binding; Unbind before dropping it.
    static void Bind(engine::store::PreferenceStore& store);
    static void Unbind();

protected:
    // Null, with an error naming the key, when no store is bound.
    engine::store::PreferenceStore* Store() const;
    void ReportUnparsable(std::string_view kind, std::string_view text) const;

private:
    std::string keyText;
    static inline engine::store::PreferenceStore* boundStore = nullptr;
};
