#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::store {

// How a key's value lies in the store; None when the key is absent.
enum class StoredType { None, Int, Float, String };

// The key-value preference store: 32-bit ints, floats and strings by key, in one SQLite file.
// Every write is its own committed transaction, so a value is on disk when the call returns. A key
// read as another type than it was written with answers the caller's default. Main thread only.
class PreferenceStore {
public:
    static constexpr std::string_view FileName = "prefs.sqlite3";

    // Opens (or starts) FileName in folder, creating the folder with mode 0700 when missing. A file that
    // is not a database or fails its integrity check is moved aside, logged, and a fresh store started.
    // Throws StoreOpenError when the store cannot be opened at all.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& folder);
    // A store that lives in memory only, for tests.
    static std::unique_ptr<PreferenceStore> InMemory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    StoredType TypeOf(std::string_view key) const;
    // Every key, in byte order.
    std::vector<std::string> Keys() const;

    // The database file; empty for an in-memory store.
    const std::filesystem::path& FilePath() const { return filePath; }

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
    using StoredValue = std::variant<std::monostate, std::int64_t, double, std::string>;
    using NewValue = std::variant<std::int32_t, double, std::string_view>;

    PreferenceStore(Database db, std::filesystem::path filePath);

    static std::unique_ptr<PreferenceStore> Prepare(Database db, std::filesystem::path filePath);
    StoredValue Read(std::string_view key) const;
    void Write(std::string_view key, const NewValue& value);
    bool AcceptsKey(std::string_view key) const;
    void LogFailure(std::string_view what, std::string_view key) const;

    Database db;
    std::filesystem::path filePath;
    Statement selectValue;
    Statement upsertValue;
    Statement deleteValue;
    Statement selectKeys;
};

}  // namespace engine::store
