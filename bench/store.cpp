// The cost of one preference-store write against the floor under it: one plain SQLite insert in its
// own transaction on the same kind of file (WAL, synchronous FULL, same table). Prints the ratio.
#include "engine/store/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include "bench/support/RatioReporter.h"
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Owns a unique temporary folder and deletes it with its contents at the end of the scope. An
// empty path means that creation failed, so callers test Path() before using it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "vellomar-bench-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's writable
        // buffer; the path is stored only on success.
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~ScratchFolder() {
        // The error_code overload reports a failed removal without throwing from the destructor.
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
    // A copy would delete the same folder a second time, possibly while the other object still
    // uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& Path() const { return path; }

private:
    fs::path path;
};

void StoreWrite(benchmark::State& state) {
    // Declared before the store, so it is destroyed after it: the store is gone before its folder
    // is removed.
    ScratchFolder folder;
    if (folder.Path().empty()) return state.SkipWithError("no temporary folder");
    std::unique_ptr<engine::store::PreferenceStore> store;
    try {
        store = engine::store::PreferenceStore::Open(folder.Path());
    } catch (const std::exception& error) {
        // An exception from Open becomes a skipped run with its message, and the other benchmark
        // can still run.
        return state.SkipWithError(error.what());
    }
    std::int32_t coins = 0;
    // The value grows with each call, so no write repeats the one before it.
    for (auto _ : state) store->SetInt("Coins", ++coins);
}
BENCHMARK(StoreWrite);

void PlainSqliteInsert(benchmark::State& state) {
    ScratchFolder folder;
    if (folder.Path().empty()) return state.SkipWithError("no temporary folder");
    sqlite3* db = nullptr;
    sqlite3_open((folder.Path() / "plain.sqlite3").c_str(), &db);
    // Runs the statements in order and stops at the first error, so ready is true only if the
    // table exists too.
    bool ready = sqlite3_exec(db,
                              "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                              "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
                              nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* commit = nullptr;
    // The chain stops at the first failure and leaves the later statements null, which
    // sqlite3_finalize accepts.
    ready = ready && sqlite3_prepare_v2(db, "BEGIN", -1, &begin, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES ('Coins', ?1)", -1, &insert,
                               nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr) == SQLITE_OK;
    // Does not return here: a skipped state gives the loop no iterations, so control still reaches
    // the cleanup below.
    if (!ready) state.SkipWithError(sqlite3_errmsg(db));
    int coins = 0;
    for (auto _ : state) {
        sqlite3_step(begin);
        // A stepped statement must be reset before it can run again or take new bindings.
        sqlite3_reset(begin);
        sqlite3_bind_int(insert, 1, ++coins);
        // The key is always 'Coins', so each insert replaces the single row and the table does not
        // grow.
        sqlite3_step(insert);
        sqlite3_reset(insert);
        if (sqlite3_step(commit) != SQLITE_DONE) {
            state.SkipWithError(sqlite3_errmsg(db));
            // SkipWithError does not leave a range-based loop by itself.
            break;
        }
        sqlite3_reset(commit);
    }
    // The statements go before the connection, since sqlite3_close refuses to close while any
    // remain; the folder is deleted last, by its destructor.
    sqlite3_finalize(begin);
    sqlite3_finalize(insert);
    sqlite3_finalize(commit);
    sqlite3_close(db);
}
BENCHMARK(PlainSqliteInsert);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, {{"store write / plain SQLite insert", "StoreWrite", "PlainSqliteInsert"}});
}
