#include "engine/store/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/StoreOpenError.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <type_traits>

namespace engine::store {

namespace fs = std::filesystem;
using engine::core::Log;

namespace {

// Long enough to ride out another instance's write, short enough that a stuck lock reads as an error.
constexpr int BusyTimeoutMs = 2000;

// An old store's side files go with it, so a fresh store never replays a log of the damaged one.
constexpr const char* SideFileSuffixes[] = {"-wal", "-shm", "-journal"};

enum class Verdict { Usable, Damaged, Unopenable };

struct Check {
    Verdict verdict;
    std::string reason;
};

// Only these mean "the bytes are wrong"; anything else (busy, I/O, permission) is not the file's fault
// and must not get it moved aside.
Verdict Classify(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Verdict::Damaged : Verdict::Unopenable;
}

class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement;
};

bool BindKey(sqlite3_stmt* statement, std::string_view key) {
    return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

// Creates the file ourselves so it is 0600 from the first byte; SQLite gives its -wal and -shm files the
// same mode. Opening it here also tells "cannot be opened" apart from "damaged" before SQLite reads it.
// Answers why the bytes cannot be a database, if they plainly cannot: such a file is moved aside before
// SQLite opens it, because opening it would already rewrite or remove the side files kept with it.
std::optional<std::string> PrepareFile(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    if (fd < 0)
        throw StoreOpenError("cannot open the preference store " + file.string() + ": " + std::strerror(errno));
    struct stat info {};
    bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    bool tooOpen = regular && (info.st_mode & 0777) != 0600;
    if (tooOpen && ::fchmod(fd, 0600) != 0)
        Log::Warning("preference store: cannot make " + file.string() + " private: " + std::strerror(errno));
    // An empty file is a new database; any other starts with the format's magic text.
    constexpr std::string_view Magic("SQLite format 3\0", 16);
    char head[Magic.size()] = {};
    bool damaged = regular && info.st_size > 0 &&
                   (::pread(fd, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head) ||
                    std::string_view(head, sizeof head) != Magic);
    ::close(fd);
    if (!regular)
        throw StoreOpenError("cannot open the preference store " + file.string() + ": not a regular file");
    if (damaged) return "not an SQLite database";
    return std::nullopt;
}

Check CheckDatabase(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, sqlite3_finalize);
    if (code != SQLITE_OK) return {Classify(code), sqlite3_errmsg(db)};
    // A sound file answers one row, "ok"; a damaged one a list of problems, of which a few say enough.
    constexpr int ReportedProblems = 3;
    std::string report;
    int rows = 0;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW && rows < ReportedProblems) {
        const unsigned char* line = sqlite3_column_text(statement.get(), 0);
        report += (rows++ > 0 ? "; " : "") + std::string(line ? reinterpret_cast<const char*>(line) : "");
    }
    if (code != SQLITE_ROW && code != SQLITE_DONE) return {Classify(code), sqlite3_errmsg(db)};
    if (report == "ok") return {Verdict::Usable, {}};
    return {Verdict::Damaged, "integrity check failed: " + report};
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc {};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool Exists(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool NameIsFree(const fs::path& target) {
    if (Exists(target)) return false;
    for (const char* suffix : SideFileSuffixes)
        if (Exists(target.string() + suffix)) return false;
    return true;
}

// Renames the damaged file and its side files out of the way, never onto an earlier damaged copy.
void MoveAside(const fs::path& file, const std::string& reason) {
    std::string base = file.string() + ".corrupt-" + UtcStamp();
    fs::path target = base;
    for (int attempt = 2; !NameIsFree(target); ++attempt) target = base + "-" + std::to_string(attempt);

    auto move = [&](const std::string& from, const std::string& to) {
        if (::rename(from.c_str(), to.c_str()) != 0)
            throw StoreOpenError("the preference store " + file.string() + " is damaged (" + reason +
                                 ") and cannot be moved aside to " + to + ": " + std::strerror(errno));
    };
    move(file.string(), target.string());
    for (const char* suffix : SideFileSuffixes)
        if (Exists(file.string() + suffix)) move(file.string() + suffix, target.string() + suffix);

    Log::Error("preference store " + file.string() + " is damaged (" + reason + "); moved it aside to " +
               target.string() + " and started a fresh store");
}

}  // namespace

void PreferenceStore::DatabaseCloser::operator()(sqlite3* database) const { sqlite3_close_v2(database); }

void PreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PreferenceStore::PreferenceStore(Database db, fs::path filePath)
    : db(std::move(db)), filePath(std::move(filePath)) {}

PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& folder) {
    DataFolder::Create(folder);
    fs::path file = folder / FileName;

    auto connect = [&file] {
        sqlite3* raw = nullptr;
        int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        Database connection(raw);
        if (code != SQLITE_OK)
            throw StoreOpenError("cannot open the preference store " + file.string() + ": " +
                                 (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code)));
        sqlite3_busy_timeout(raw, BusyTimeoutMs);
        return connection;
    };

    std::optional<std::string> damage = PrepareFile(file);
    if (!damage) {
        Database connection = connect();
        Check check = CheckDatabase(connection.get());
        if (check.verdict == Verdict::Usable) return Prepare(std::move(connection), file);
        if (check.verdict == Verdict::Unopenable)
            throw StoreOpenError("cannot open the preference store " + file.string() + ": " + check.reason);
        damage = std::move(check.reason);
        // Closing would fold the log into the damaged file and delete it; it goes aside as it is.
        sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    // The damaged file is closed before it is moved.
    MoveAside(file, *damage);
    PrepareFile(file);
    return Prepare(connect(), file);
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
    Database connection(raw);
    if (code != SQLITE_OK)
        throw StoreOpenError(std::string("cannot start an in-memory preference store: ") + sqlite3_errstr(code));
    return Prepare(std::move(connection), {});
}

std::unique_ptr<PreferenceStore> PreferenceStore::Prepare(Database db, fs::path filePath) {
    bool onDisk = !filePath.empty();
    std::string where = onDisk ? filePath.string() : std::string("in memory");
    sqlite3* connection = db.get();
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(std::move(db), std::move(filePath)));
    auto fail = [&] {
        throw StoreOpenError("cannot open the preference store " + where + ": " + sqlite3_errmsg(connection));
    };
    auto prepare = [&](const char* sql) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(connection, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK)
            fail();
        return Statement(raw);
    };

    // A write is on disk when the call returns, through a power cut too, not only a killed process.
    if (sqlite3_exec(connection, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) fail();
    // No declared type on value: SQLite keeps each value as the type it was bound with, which is the
    // stored type the game asks about.
    if (sqlite3_exec(connection,
                     "CREATE TABLE IF NOT EXISTS prefs ("
                     " key TEXT PRIMARY KEY NOT NULL,"
                     " value NOT NULL CHECK (typeof(value) IN ('integer', 'real', 'text'))"
                     ") WITHOUT ROWID",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        fail();
    store->selectValue = prepare("SELECT value FROM prefs WHERE key = ?1");
    store->upsertValue = prepare(
        "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    store->deleteValue = prepare("DELETE FROM prefs WHERE key = ?1");
    store->selectKeys = prepare("SELECT key FROM prefs ORDER BY key");

    // Switched only now, so a database of some other program, which fails above, is left as it was.
    if (onDisk) {
        Statement journal = prepare("PRAGMA journal_mode=WAL");
        if (sqlite3_step(journal.get()) != SQLITE_ROW) fail();
        const unsigned char* mode = sqlite3_column_text(journal.get(), 0);
        if (mode == nullptr || std::strcmp(reinterpret_cast<const char*>(mode), "wal") != 0)
            Log::Warning("preference store " + where + ": the file system refuses a write-ahead log; "
                         "using a rollback journal");
    }
    return store;
}

bool PreferenceStore::AcceptsKey(std::string_view key) const {
    if (key.find('\0') == std::string_view::npos) return true;
    Log::Error("preference store: refused a key with a NUL character");
    return false;
}

void PreferenceStore::LogFailure(std::string_view what, std::string_view key) const {
    Log::Error("preference store: cannot " + std::string(what) + " key '" + std::string(key) +
               "': " + sqlite3_errmsg(db.get()));
}

PreferenceStore::StoredValue PreferenceStore::Read(std::string_view key) const {
    if (!AcceptsKey(key)) return {};
    sqlite3_stmt* statement = selectValue.get();
    ResetOnExit reset(statement);
    if (!BindKey(statement, key)) {
        LogFailure("read", key);
        return {};
    }
    int code = sqlite3_step(statement);
    if (code == SQLITE_DONE) return {};
    if (code != SQLITE_ROW) {
        LogFailure("read", key);
        return {};
    }
    switch (sqlite3_column_type(statement, 0)) {
    case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(statement, 0));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, 0);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    default:
        return {};
    }
}

void PreferenceStore::Write(std::string_view key, const NewValue& value) {
    if (!AcceptsKey(key)) return;
    sqlite3_stmt* statement = upsertValue.get();
    ResetOnExit reset(statement);
    int bound = std::visit(
        [statement](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>)
                return sqlite3_bind_int(statement, 2, v);
            else if constexpr (std::is_same_v<T, double>)
                return sqlite3_bind_double(statement, 2, v);
            else
                return sqlite3_bind_text64(statement, 2, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
        },
        value);
    if (!BindKey(statement, key) || bound != SQLITE_OK || sqlite3_step(statement) != SQLITE_DONE)
        LogFailure("write", key);
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    StoredValue value = Read(key);
    const auto* stored = std::get_if<std::int64_t>(&value);
    if (stored == nullptr || *stored < std::numeric_limits<std::int32_t>::min() ||
        *stored > std::numeric_limits<std::int32_t>::max())
        return defaultValue;
    return static_cast<std::int32_t>(*stored);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    StoredValue value = Read(key);
    const auto* stored = std::get_if<double>(&value);
    return stored ? static_cast<float>(*stored) : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    StoredValue value = Read(key);
    auto* stored = std::get_if<std::string>(&value);
    return stored ? std::move(*stored) : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { Write(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // SQLite would store NaN as NULL, which reads back as nothing at all.
    if (std::isnan(value)) {
        Log::Error("preference store: refused to write NaN under key '" + std::string(key) + "'");
        return;
    }
    Write(key, static_cast<double>(value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Write(key, value); }

bool PreferenceStore::HasKey(std::string_view key) const { return TypeOf(key) != StoredType::None; }

StoredType PreferenceStore::TypeOf(std::string_view key) const {
    StoredValue value = Read(key);
    if (std::holds_alternative<std::int64_t>(value)) return StoredType::Int;
    if (std::holds_alternative<double>(value)) return StoredType::Float;
    if (std::holds_alternative<std::string>(value)) return StoredType::String;
    return StoredType::None;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (!AcceptsKey(key)) return;
    sqlite3_stmt* statement = deleteValue.get();
    ResetOnExit reset(statement);
    if (!BindKey(statement, key) || sqlite3_step(statement) != SQLITE_DONE) LogFailure("delete", key);
}

std::vector<std::string> PreferenceStore::Keys() const {
    sqlite3_stmt* statement = selectKeys.get();
    ResetOnExit reset(statement);
    std::vector<std::string> keys;
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        keys.emplace_back(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    if (code != SQLITE_DONE)
        Log::Error(std::string("preference store: cannot list keys: ") + sqlite3_errmsg(db.get()));
    return keys;
}

}  // namespace engine::store
