/*
 * Checks what PreferenceStore::Open does with a file it cannot simply use, and what survives a
 * killed process. Damaged content is moved aside unchanged under a stamped name, one error is
 * logged and an empty store starts. A path, permission or foreign database that stops the opening
 * gives StoreOpenError and leaves the files as they were. The tests build each state on disk with
 * raw bytes or plain SQLite calls, call Open, then inspect the folder, the captured log and the
 * values. The last tests check file modes under a restrictive umask.
 */
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/StoreOpenError.h"
#include "tests/store/TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace engine::store {
namespace {

namespace fs = std::filesystem;
using engine::core::LogCapture;
using engine::core::LogLevel;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Lists only the moved database files; their -wal and -shm companions are left out so that the
// count equals the number of recoveries. Sorted because directory order is unspecified.
std::vector<fs::path> CorruptCopies(const fs::path& folder) {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.sqlite3.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            copies.push_back(entry.path());
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

// The mask 0777 drops the file type bits, so the result compares directly with values such as
// 0600. A path that cannot be read fails the test and gives 0.
unsigned Mode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// A real database of many pages, written without the store so its pages can be damaged on purpose.
std::string ManyPageDatabase(const fs::path& scratch) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(scratch.c_str(), &db), SQLITE_OK);
    // SQLite's printf repeats the character by the precision, so each of the 300 rows holds 200
    // bytes of text. That makes at least 60000 bytes, or 15 pages of 4096, enough for the damage
    // cases to cut or clear whole pages.
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                           "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 300)"
                           " INSERT INTO prefs SELECT 'key' || x, printf('%.200c', 'v') FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before reading so that the bytes are complete. The scratch file is then removed,
    // leaving only what the test itself puts in the folder.
    sqlite3_close(db);
    std::string bytes = ReadBytes(scratch);
    fs::remove(scratch);
    return bytes;
}

struct Damage {
    const char* name;
    // Answers the content to plant as the store's file. The scratch path is for cases that first
    // build a real database and then harm its bytes.
    std::function<std::string(const fs::path& scratch)> bytes;
};

class DamagedStore : public ::testing::TestWithParam<Damage> {
protected:
    // Must stay above file, whose initialiser calls folder.Path().
    TempFolder folder;
    fs::path file = folder.Path() / "prefs.sqlite3";
};

TEST_P(DamagedStore, IsMovedAsideWithAnErrorAndAFreshStoreStarts) {
    const std::string original = GetParam().bytes(folder.Path() / "scratch.db");
    WriteBytes(file, original);

    LogCapture log;
    auto store = PreferenceStore::Open(folder.Path());

    std::vector<fs::path> copies = CorruptCopies(folder.Path());
    ASSERT_EQ(copies.size(), 1u);
    // prefs.sqlite3.corrupt-yyyyMMddTHHmmssZ
    std::string stamp = copies[0].filename().string().substr(std::string("prefs.sqlite3.corrupt-").size());
    // The stamp is 8 date characters, T, 6 time characters and Z, 16 in all, which puts T at index
    // 8 and Z at 15. The assertion also guards the two index reads below.
    ASSERT_EQ(stamp.size(), 16u) << stamp;
    EXPECT_EQ(stamp[8], 'T');
    EXPECT_EQ(stamp[15], 'Z');
    EXPECT_TRUE(ReadBytes(copies[0]) == original) << "the damaged file was changed";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged"));
    // The trailing space matters: the copy's path begins with the same characters but goes on with
    // ".corrupt-", so it cannot satisfy this check.
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string() + " "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, copies[0].string()));

    EXPECT_TRUE(store->Keys().empty());
    store->SetInt("Coins", 7);
    // Closes the store, so the next line reads what reached the file.
    store.reset();
    EXPECT_EQ(PreferenceStore::Open(folder.Path())->GetInt("Coins"), 7);
    // Still one copy: the fresh store is not taken for damaged when it is opened again.
    EXPECT_EQ(CorruptCopies(folder.Path()).size(), 1u);
}

// The first two cases have no SQLite header at all. The other two keep a valid first page, so a
// look at the header alone would accept them; Truncated keeps 3 * 4096 = 12288 bytes of a database
// whose header counts more pages.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedStore,
    ::testing::Values(
        Damage{"GarbageBytes",
               [](const fs::path&) {
                   std::string bytes;
                   // A fixed formula gives the same bytes on each run, starting 7, 138, 18.
                   for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 131 + 7) % 251);
                   return bytes;
               }},
        Damage{"TextFile", [](const fs::path&) { return std::string("Coins=100\nLives=5\n"); }},
        Damage{"ZeroedPage",
               [](const fs::path& scratch) {
                   std::string bytes = ManyPageDatabase(scratch);
                   // Clears the third page, bytes 8192 to 12287, and leaves the pages around it
                   // whole.
                   std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\0');
                   return bytes;
               }},
        Damage{"Truncated",
               [](const fs::path& scratch) { return ManyPageDatabase(scratch).substr(0, 3 * 4096); }}),
    [](const auto& info) { return info.param.name; });

TEST(PreferenceStoreRecovery, SideFilesGoWithTheDamagedFile) {
    TempFolder folder;
    fs::path file = folder.Path() / "prefs.sqlite3";
    WriteBytes(file, "not a database at all, not even close to one");
    // SQLite finds side files by the database name plus -wal or -shm. They must move with the
    // damaged file and take its new name, or they would lie beside the fresh database.
    WriteBytes(folder.Path() / "prefs.sqlite3-wal", "old log");
    WriteBytes(folder.Path() / "prefs.sqlite3-shm", "old index");

    LogCapture log;
    auto store = PreferenceStore::Open(folder.Path());
    std::vector<fs::path> copies = CorruptCopies(folder.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadBytes(copies[0].string() + "-wal"), "old log");
    EXPECT_EQ(ReadBytes(copies[0].string() + "-shm"), "old index");
    store->SetString("Name", "fresh");
    EXPECT_EQ(store->GetString("Name"), "fresh");
}

TEST(PreferenceStoreRecovery, TheLogOfADamagedFileIsNotFoldedIntoIt) {
    TempFolder folder;
    fs::path file = folder.Path() / "prefs.sqlite3";
    WriteBytes(file, ManyPageDatabase(folder.Path() / "scratch.db"));
    // A change left in the write-ahead log, as a crash leaves it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Switching to WAL first sends the update to the log and not into the database file.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; UPDATE prefs SET value = 'new' WHERE key = 'key1';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The last connection to close normally copies the log into the database and deletes it. This
    // setting leaves the -wal file in place.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    const std::string log = ReadBytes(folder.Path() / "prefs.sqlite3-wal");
    ASSERT_FALSE(log.empty());
    // Damage the last page, which the logged change did not touch.
    std::string bytes = ReadBytes(file);
    // The bytes were read again after the switch to WAL, which changes the header, so they are
    // exactly what Open will find apart from the cleared last 4096 bytes.
    std::fill(bytes.end() - 4096, bytes.end(), '\0');
    WriteBytes(file, bytes);

    LogCapture capture;
    auto store = PreferenceStore::Open(folder.Path());
    std::vector<fs::path> copies = CorruptCopies(folder.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "damaged"));
    // Compared whole, not printed: the bytes are binary.
    EXPECT_TRUE(ReadBytes(copies[0]) == bytes) << "the damaged file was changed";
    // A checkpoint during opening would write logged pages into the damaged file and could empty
    // the log. Both must therefore be left alone until the damage is known.
    EXPECT_TRUE(ReadBytes(copies[0].string() + "-wal") == log) << "the log was changed or lost";
}

TEST(PreferenceStoreRecovery, ASecondDamageNeverOverwritesTheFirstCopy) {
    TempFolder folder;
    fs::path file = folder.Path() / "prefs.sqlite3";
    LogCapture log;
    WriteBytes(file, "first damaged store, garbage through and through");
    // Open is called only for its recovery, and reset closes the fresh store at once.
    PreferenceStore::Open(folder.Path()).reset();
    // Removes the fresh database that the first recovery left under this name.
    fs::remove(file);
    WriteBytes(file, "second damaged store, garbage through and through");
    PreferenceStore::Open(folder.Path()).reset();

    std::vector<fs::path> copies = CorruptCopies(folder.Path());
    // Both recoveries can fall within the same second, when the time stamp alone would give both
    // copies the same name. There must be two files even then.
    ASSERT_EQ(copies.size(), 2u);
    // The contents are sorted because the test does not depend on which copy's name comes first.
    std::vector<std::string> contents = {ReadBytes(copies[0]), ReadBytes(copies[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0], "first damaged store, garbage through and through");
    EXPECT_EQ(contents[1], "second damaged store, garbage through and through");
}

TEST(PreferenceStoreRecovery, AnEmptyFileIsAFreshStoreNotDamage) {
    TempFolder folder;
    // SQLite itself treats a file of zero bytes as a new database, so nothing is lost by going on
    // with it.
    WriteBytes(folder.Path() / "prefs.sqlite3", "");
    LogCapture log;
    auto store = PreferenceStore::Open(folder.Path());
    EXPECT_TRUE(CorruptCopies(folder.Path()).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    store->SetInt("Coins", 1);
    EXPECT_EQ(store->GetInt("Coins"), 1);
}

struct Unopenable {
    const char* name;
    // Sets the trap up inside the temporary folder and answers the folder to open the store in.
    std::function<fs::path(const fs::path& root)> arrange;
};

class UnopenableStore : public ::testing::TestWithParam<Unopenable> {
protected:
    TempFolder root;
};

std::vector<std::string> Listing(const fs::path& root) {
    std::vector<std::string> names;
    // Each entry is its relative path, a bar, and its content, or "-" for folders and dangling
    // links. Comparing two listings thus shows files that were added, removed, renamed or changed,
    // but not changed modes.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        names.push_back(fs::relative(entry.path(), root).string() + "|" +
                        (entry.is_regular_file() ? ReadBytes(entry.path()) : std::string("-")));
    std::sort(names.begin(), names.end());
    return names;
}

TEST_P(UnopenableStore, ThrowsAClearErrorAndTouchesNothing) {
    fs::path folder = GetParam().arrange(root.Path());
    // Taken after the trap is set and before Open, so any difference later comes from Open.
    std::vector<std::string> before = Listing(root.Path());

    LogCapture log;
    try {
        PreferenceStore::Open(folder);
        FAIL() << "opened a store that cannot be opened";
    } catch (const StoreOpenError& error) {
        // The message must name the folder that was asked for, even where the obstacle is the file
        // inside it or a parent above it.
        EXPECT_NE(std::string(error.what()).find(folder.string()), std::string::npos) << error.what();
    }
    EXPECT_EQ(Listing(root.Path()), before);
    EXPECT_FALSE(log.Contains("moved it aside"));
}

INSTANTIATE_TEST_SUITE_P(
    Traps, UnopenableStore,
    ::testing::Values(
        Unopenable{"FolderInPlaceOfTheFile",
                   [](const fs::path& root) {
                       fs::create_directory(root / "prefs.sqlite3");
                       // The content lets the listing show that the folder was neither emptied nor
                       // moved.
                       WriteBytes(root / "prefs.sqlite3" / "inside", "kept");
                       return root;
                   }},
        Unopenable{"DataFolderIsARegularFile",
                   [](const fs::path& root) {
                       WriteBytes(root / "saves", "a file");
                       return root / "saves";
                   }},
        Unopenable{"ParentOfTheDataFolderIsARegularFile",
                   [](const fs::path& root) {
                       WriteBytes(root / "file", "a file");
                       return root / "file" / "saves";
                   }},
        Unopenable{"LinkIntoAMissingFolder",
                   [](const fs::path& root) {
                       // The link's target lies in a folder that does not exist, so no database
                       // can be created through it.
                       fs::create_symlink(root / "missing" / "prefs.sqlite3", root / "prefs.sqlite3");
                       return root;
                   }},
        Unopenable{"DatabaseOfAnotherProgram",
                   [](const fs::path& root) {
                       sqlite3* db = nullptr;
                       sqlite3_open((root / "prefs.sqlite3").c_str(), &db);
                       // A sound database with a table of the same name but other columns. The
                       // table name alone does not make it a store, and it must be refused in
                       // place, not moved aside as damage.
                       sqlite3_exec(db,
                                    "CREATE TABLE prefs (name TEXT, score INTEGER);"
                                    "INSERT INTO prefs VALUES ('a', 1);",
                                    nullptr, nullptr, nullptr);
                       sqlite3_close(db);
                       return root;
                   }}),
    [](const auto& info) { return info.param.name; });

struct Lockout {
    const char* name;
    // Takes the permission away once the store has been written and closed.
    std::function<void(const fs::path& folder)> lock;
};

TEST(PreferenceStorePermissions, NoPermissionIsAnErrorAndNotDamage) {
    // Root passes the permission checks, so Open would succeed and the test would fail for no good
    // reason.
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
    const Lockout lockouts[] = {
        {"UnreadableFile",
         [](const fs::path& folder) { fs::permissions(folder / "prefs.sqlite3", fs::perms::none); }},
        {"ReadOnlyFolder", [](const fs::path& folder) { fs::permissions(folder, fs::perms(0500)); }},
    };
    for (const Lockout& lockout : lockouts) {
        SCOPED_TRACE(lockout.name);
        TempFolder folder;
        fs::path file = folder.Path() / "prefs.sqlite3";
        // The unnamed store is destroyed at the end of this statement, so the file is closed
        // before its bytes are read.
        PreferenceStore::Open(folder.Path())->SetInt("Coins", 3);
        const std::string bytes = ReadBytes(file);

        lockout.lock(folder.Path());
        LogCapture log;
        try {
            PreferenceStore::Open(folder.Path());
            ADD_FAILURE() << "opened a store without permission";
        } catch (const StoreOpenError& error) {
            // Being denied access says nothing about the content, so the message must not call the
            // file damaged.
            EXPECT_EQ(std::string(error.what()).find("damaged"), std::string::npos) << error.what();
        }
        // Both modes are restored before the checks, which need to read the file and open the
        // store again.
        fs::permissions(folder.Path(), fs::perms(0700));
        fs::permissions(file, fs::perms(0600));

        EXPECT_EQ(ReadBytes(file), bytes);
        EXPECT_TRUE(CorruptCopies(folder.Path()).empty());
        EXPECT_FALSE(log.Contains("moved it aside"));
        EXPECT_EQ(PreferenceStore::Open(folder.Path())->GetInt("Coins"), 3);
    }
}

TEST(PreferenceStoreDurability, AWriteSurvivesSigkillRightAfterTheCallReturns) {
    TempFolder folder;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child is a copy of the test process and must not return into the test runner. It
        // ends by SIGKILL or, if the store throws, by _exit(3), which skips destructors and exit
        // handlers.
        try {
            auto store = PreferenceStore::Open(folder.Path());
            store->SetInt("Coins", 100);
            store->SetInt("Coins", 250);
            store->SetFloat("Volume", 0.75f);
            store->SetString("PropInfos", "{\"props\":[1,2,3]}");
            store->SetInt("Gone", 1);
            store->DeleteKey("Gone");
            ::raise(SIGKILL);
        } catch (...) {
        }
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A status of 3 would mean the child failed before all its writes were done, and the checks
    // below would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    // The killed process never closed the store, so its writes are still only in the log.
    EXPECT_TRUE(fs::exists(folder.Path() / "prefs.sqlite3-wal"));

    LogCapture log;
    auto store = PreferenceStore::Open(folder.Path());
    // Opening reads the leftover log, so the second write, 250, is the one that counts and not the
    // earlier 100.
    EXPECT_EQ(store->GetInt("Coins"), 250);
    EXPECT_EQ(store->GetFloat("Volume"), 0.75f);
    EXPECT_EQ(store->GetString("PropInfos"), "{\"props\":[1,2,3]}");
    EXPECT_FALSE(store->HasKey("Gone"));
    // A log left by a killed process is a normal state and is not reported as damage.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A umask that takes the owner's own write bit: only an explicit chmod gives the modes asked for.
class HostileUmask : public ::testing::Test {
protected:
    // The umask belongs to the whole process, so TearDown must put it back for later tests. The
    // root member is constructed before SetUp and so is made under the ordinary umask.
    void SetUp() override { previous = ::umask(0277); }
    void TearDown() override { ::umask(previous); }

    TempFolder root;
    mode_t previous = 0;
};

TEST_F(HostileUmask, TheStoreIsPrivate) {
    fs::path folder = root.Path() / "share" / "vellomar";
    auto store = PreferenceStore::Open(folder);
    // The write brings the -wal and -shm files into being. The store stays open while the modes
    // are read, because closing the last connection normally deletes both.
    store->SetInt("Coins", 1);
    EXPECT_EQ(store->GetInt("Coins"), 1);
    // The folder made on the way gets the same private mode as the last one. With this umask a
    // plain mkdir gives at most 0500, and a new file at most 0400.
    EXPECT_EQ(Mode(root.Path() / "share"), 0700u);
    EXPECT_EQ(Mode(folder), 0700u);
    EXPECT_EQ(Mode(folder / "prefs.sqlite3"), 0600u);
    EXPECT_EQ(Mode(folder / "prefs.sqlite3-wal"), 0600u);
    EXPECT_EQ(Mode(folder / "prefs.sqlite3-shm"), 0600u);
}

TEST_F(HostileUmask, AnExistingReadableFileIsMadePrivate) {
    PreferenceStore::Open(root.Path())->SetInt("Coins", 9);
    // Loosens a file that already exists, so the 0600 below shows that Open sets the mode on old
    // files as well as new ones.
    fs::permissions(root.Path() / "prefs.sqlite3", fs::perms(0644));
    auto store = PreferenceStore::Open(root.Path());
    EXPECT_EQ(Mode(root.Path() / "prefs.sqlite3"), 0600u);
    EXPECT_EQ(store->GetInt("Coins"), 9);
}

}  // namespace
}  // namespace engine::store
