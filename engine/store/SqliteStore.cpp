#include "engine/store/SqliteStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/services/Log.h"

namespace sk {
namespace {

// The type column: survives a reopen so that an int never reads back as a float.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

// Marks the file as one of ours ("Skrv"), so a stranger's database is never taken for a save.
constexpr int kApplicationId = 0x536B7276;
constexpr int kSchemaVersion = 1;

constexpr const char* kCreate =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
    " WITHOUT ROWID;"
    "PRAGMA application_id = 1399550582;"  // kApplicationId
    "PRAGMA user_version = 1;"             // kSchemaVersion
    "COMMIT;";
static_assert(kApplicationId == 1399550582);
static_assert(kSchemaVersion == 1);

constexpr const char* kUpsert = "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kErase = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kEraseAll = "DELETE FROM kv";
constexpr const char* kSelectAll = "SELECT key, type, value FROM kv";

using Rows = std::vector<std::vector<std::string>>;

std::string ErrnoText() {
    return std::error_code(errno, std::generic_category()).message();
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Size of a regular file, 0 when absent.
long long FileSize(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : 0;
}

// "YYYYMMDD-HHMMSS" of the local time now.
std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

// base, or base-2, base-3 ... when a file of that name (or its log) is there already.
std::string FreeName(const std::string& base) {
    std::string name = base;
    for (int n = 2; Exists(name) || Exists(name + "-wal") || Exists(name + "-shm"); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// A private byte-for-byte copy; a partial copy is removed.
bool CopyFile(const std::string& from, const std::string& to, std::string& why) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        why = "cannot read " + from + ": " + ErrnoText();
        return false;
    }
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        why = "cannot create " + to + ": " + ErrnoText();
        ::close(in);
        return false;
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            why = "cannot read " + from + ": " + ErrnoText();
            ok = false;
            break;
        }
        for (ssize_t done = 0; ok && done < n;) {
            ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                why = "cannot write " + to + ": " + ErrnoText();
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok) break;
    }
    if (ok && ::fsync(out) != 0) {
        why = "cannot write " + to + ": " + ErrnoText();
        ok = false;
    }
    ::close(in);
    if (::close(out) != 0 && ok) {
        why = "cannot write " + to + ": " + ErrnoText();
        ok = false;
    }
    if (!ok) ::unlink(to.c_str());
    return ok;
}

// An SQLite file name for a path with the characters a URI gives meaning to escaped.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + query;
}

// Whether a failure means the file itself is bad (move it aside) or only that it cannot be
// reached now (keep it and play from memory).
bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs one constant statement and collects its rows as text.
int Query(sqlite3* db, const char* sql, Rows* rows = nullptr) {
    if (rows) rows->clear();
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (!rows) continue;
        auto& row = rows->emplace_back();
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            row.emplace_back(text ? text : "");
        }
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int QueryInt(sqlite3* db, const char* sql, int* out) {
    Rows rows;
    int rc = Query(db, sql, &rows);
    if (rc == SQLITE_OK) *out = rows.empty() || rows[0].empty() ? 0 : std::atoi(rows[0][0].c_str());
    return rc;
}

// An empty view may carry a null pointer, which SQLite would store as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(),
                        SQLITE_STATIC, SQLITE_UTF8);
}

// The whole text, zero bytes included; the pointer must be taken before the length.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    auto size = static_cast<size_t>(sqlite3_column_bytes(statement, column));
    return text ? std::string(text, size) : std::string();
}

bool MakeDirs(const std::string& dir, std::string& why) {
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        why = dir + " is not a folder";
        return false;
    }
    auto slash = dir.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirs(dir.substr(0, slash), why))
        return false;
    if (::mkdir(dir.c_str(), 0700) == 0) {
        ::chmod(dir.c_str(), 0700);  // whatever the umask took away
        return true;
    }
    if (errno == EEXIST) return true;
    why = "cannot create folder " + dir + ": " + ErrnoText();
    return false;
}

}  // namespace

std::string SqliteStore::DefaultDataDir() {
    // A relative or empty XDG_DATA_HOME is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/skorvell";
    std::string home;
    if (const char* env = std::getenv("HOME"); env && env[0]) home = env;
    if (home.empty()) {
        passwd entry;
        passwd* found = nullptr;
        std::vector<char> buffer(16384);
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir)
            home = found->pw_dir;
    }
    if (home.empty()) home = ".";
    return home + "/.local/share/skorvell";
}

SqliteStore::SqliteStore(const std::string& dataDir)
    : dir_(dataDir.empty() ? "." : dataDir), path_(dir_ + "/saves.db") {
    std::string why;
    Opened opened = Open(why);
    if (opened == Opened::Corrupt) {
        Close();
        std::string movedTo, moveWhy;
        if (!MoveAside(movedTo, moveWhy)) {
            Log::Error("Save file " + path_ + " is unreadable (" + why +
                       ") and could not be moved aside (" + moveWhy +
                       "); progress is kept in memory for this session only");
            Report(Notice::MemoryOnly);
            return;
        }
        Log::Warn("Save file " + path_ + " was unreadable (" + why + "); moved it to " + movedTo +
                  " and started a fresh one");
        Report(Notice::MovedAside);
        opened = Open(why);
    }
    if (opened == Opened::Ok) return;
    Close();
    // A save that cannot be written may still be read: the player keeps his progress on
    // screen, and the file stays exactly as it is.
    std::string readWhy;
    if (FileSize(path_) > 0 && OpenReadOnly(readWhy) == Opened::Ok) {
        Log::Error("Save file " + path_ + " cannot be written (" + why +
                   "); loaded it read-only, progress of this session will not be kept");
        Report(Notice::ReadOnly);
        return;
    }
    Close();
    Log::Error("Cannot open save file " + path_ + " (" + why +
               (readWhy.empty() ? "" : "; read-only: " + readWhy) +
               "); progress is kept in memory for this session only");
    Report(Notice::MemoryOnly);
}

SqliteStore::~SqliteStore() {
    Close();
}

SqliteStore::Opened SqliteStore::Open(std::string& why) {
    values_.clear();
    readOnly_ = false;
    if (!MakeDirs(dir_, why)) return Opened::Failed;

    // Create the file ourselves so that it is private from its first byte; SQLite gives the
    // -wal and -shm it creates the same mode. Older companions are tightened too.
    int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        why = "cannot open: " + ErrnoText();
        return Opened::Failed;
    }
    struct stat st;
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regular) ::fchmod(fd, 0600);
    ::close(fd);
    if (!regular) {
        why = "not a regular file";
        return Opened::Failed;
    }
    for (const char* suffix : {"-wal", "-shm"}) ::chmod((path_ + suffix).c_str(), 0600);

    const bool replaysLog = FileSize(path_ + "-wal") > 0;

    auto fail = [&](int rc) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return IsCorruption(rc) ? Opened::Corrupt : Opened::Failed;
    };

    int rc =
        sqlite3_open_v2(path_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // Until the file proved to be our save, closing must not fold a leftover -wal into it or
    // delete it: whatever is moved aside stays as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));

    Rows rows;
    if ((rc = Query(db_, "PRAGMA quick_check", &rows)) != SQLITE_OK) return fail(rc);
    if (rows.size() != 1 || rows[0].empty() || rows[0][0] != "ok") {
        why = "integrity check failed";
        if (!rows.empty() && !rows[0].empty()) why += ": " + rows[0][0];
        return Opened::Corrupt;
    }
    bool fresh = false;
    if (Opened schema = CheckSchema(why, fresh); schema != Opened::Ok) return schema;

#ifdef __EMSCRIPTEN__
    // The browser stores whole files: a rollback journal exists only inside a transaction,
    // so each copy to the browser's storage holds the save file alone, never a growing log.
    constexpr const char* kJournal = "PRAGMA journal_mode = DELETE";
    constexpr const char* kJournalName = "delete";
    constexpr const char* kJournalWhat = "a rollback journal";
    constexpr const char* kSynchronous = "PRAGMA synchronous = FULL";
#else
    // WAL with NORMAL sync: a power cut may lose the last commits but never tears the file.
    constexpr const char* kJournal = "PRAGMA journal_mode = WAL";
    constexpr const char* kJournalName = "wal";
    constexpr const char* kJournalWhat = "a write-ahead log";
    constexpr const char* kSynchronous = "PRAGMA synchronous = NORMAL";
#endif
    if ((rc = Query(db_, kJournal, &rows)) != SQLITE_OK) return fail(rc);
    if (rows.empty() || rows[0].empty() || rows[0][0] != kJournalName)
        Log::Warn("Save file " + path_ + " cannot use " + kJournalWhat + "; using journal mode " +
                  (rows.empty() || rows[0].empty() ? std::string("?") : rows[0][0]));
    if ((rc = Query(db_, kSynchronous)) != SQLITE_OK) return fail(rc);
    if (fresh && (rc = sqlite3_exec(db_, kCreate, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        Opened result = fail(rc);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return result;
    }

    for (auto [sql, statement] : {std::pair{kUpsert, &upsert_}, std::pair{kErase, &erase_},
                                  std::pair{kEraseAll, &eraseAll_}}) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    bool skipped = false;
    Opened loaded = Load(why, skipped);
    if (loaded != Opened::Ok) return loaded;
    // A log left by a session that did not end is folded into the file by the first
    // checkpoint. It may also belong to another file (a save restored beside an old log):
    // keep both as they are first. Reading changed neither of them. Without room for the
    // copy the save is not written at all.
    if (replaysLog) {
        std::string copy, copyWhy;
        if (!KeepCopy("before-log", copy, copyWhy)) {
            why = "cannot keep a copy before replaying its log: " + copyWhy;
            return Opened::Failed;
        }
        Log::Info("Save file " + path_ +
                  " has a log of an unfinished session; kept the file and "
                  "its log as " +
                  copy + " before replaying it");
    }
    if (skipped) {
        // Their keys fall back to defaults and are overwritten as the game goes on.
        std::string copy, copyWhy;
        if (!KeepCopy("skipped-rows", copy, copyWhy)) {
            why = "some values are unreadable and no copy could be kept: " + copyWhy;
            return Opened::Failed;
        }
        Log::Warn("Save file " + path_ + ": kept a copy with the unreadable values as " + copy);
        Report(Notice::RowsSkipped);
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, static_cast<int*>(nullptr));
    // Fold the replayed log in now, so that a log found at the next start is a new one.
    if (replaysLog)
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return Opened::Ok;
}

// The file as it is, no write at all: a read-only file, a read-only folder, a full disk.
SqliteStore::Opened SqliteStore::OpenReadOnly(std::string& why) {
    values_.clear();
    readOnly_ = true;
    auto attempt = [&](const std::string& name) {
        Close();
        int rc =
            sqlite3_open_v2(name.c_str(), &db_,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_timeout(db_, 2000);
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
            Rows rows;
            rc = Query(db_, "PRAGMA quick_check", &rows);
            if (rc == SQLITE_OK && (rows.size() != 1 || rows[0].empty() || rows[0][0] != "ok")) {
                why = "integrity check failed";
                return Opened::Corrupt;
            }
        }
        if (rc != SQLITE_OK) {
            why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            return IsCorruption(rc) ? Opened::Corrupt : Opened::Failed;
        }
        bool fresh = false;
        Opened schema = CheckSchema(why, fresh);
        if (schema != Opened::Ok) return schema;
        bool skipped = false;
        return Load(why, skipped);
    };
    Opened opened = attempt(FileUri(path_, "mode=ro"));
    // Without a log the file alone is the whole save: read it as a file nobody changes,
    // which needs no index beside it (a read-only folder cannot get one).
    if (opened == Opened::Failed && FileSize(path_ + "-wal") == 0)
        opened = attempt(FileUri(path_, "immutable=1"));
    return opened;
}

// Reads only: a file that turns out not to be ours is left exactly as it was.
SqliteStore::Opened SqliteStore::CheckSchema(std::string& why, bool& fresh) {
    auto fail = [&](int rc) {
        why = sqlite3_errmsg(db_);
        return IsCorruption(rc) ? Opened::Corrupt : Opened::Failed;
    };
    Rows objects;
    int applicationId = 0, version = 0, rc;
    if ((rc = Query(db_, "SELECT name FROM sqlite_master", &objects)) != SQLITE_OK) return fail(rc);
    if ((rc = QueryInt(db_, "PRAGMA application_id", &applicationId)) != SQLITE_OK) return fail(rc);
    if ((rc = QueryInt(db_, "PRAGMA user_version", &version)) != SQLITE_OK) return fail(rc);

    fresh = objects.empty() && applicationId == 0 && version == 0;
    if (fresh) return Opened::Ok;
    if (applicationId != kApplicationId) {
        why = "not a save file of this game";
        return Opened::Corrupt;
    }
    if (version != kSchemaVersion) {
        why = "save format " + std::to_string(version) + ", expected " +
              std::to_string(kSchemaVersion);
        return Opened::Corrupt;
    }
    Rows columns;  // cid, name, type, notnull, default, pk
    if ((rc = Query(db_, "PRAGMA table_info(kv)", &columns)) != SQLITE_OK) return fail(rc);
    const Rows expected = {{"key", "TEXT", "1"}, {"type", "INTEGER", "0"}, {"value", "", "0"}};
    bool same = columns.size() == expected.size();
    for (size_t c = 0; same && c < columns.size(); ++c)
        same = columns[c].size() == 6 && columns[c][1] == expected[c][0] &&
               columns[c][2] == expected[c][1] && columns[c][5] == expected[c][2];
    if (!same) {
        why = "table kv is missing or has other columns";
        return Opened::Corrupt;
    }
    return Opened::Ok;
}

SqliteStore::Opened SqliteStore::Load(std::string& why, bool& skippedAny) {
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &all, nullptr);
    int skipped = 0;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(all)) != SQLITE_ROW) break;
        std::string key = ColumnText(all, 0);
        int storage = sqlite3_column_type(all, 2);
        switch (sqlite3_column_int(all, 1)) {
            case kTypeInt: {
                sqlite3_int64 v = sqlite3_column_int64(all, 2);
                if (storage == SQLITE_INTEGER && v >= INT_MIN && v <= INT_MAX)
                    values_.emplace(std::move(key), static_cast<int>(v));
                else
                    ++skipped;
                break;
            }
            case kTypeFloat:
                // SQLite keeps a NaN as NULL.
                if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
                    values_.emplace(std::move(key),
                                    static_cast<float>(sqlite3_column_double(all, 2)));
                else if (storage == SQLITE_NULL)
                    values_.emplace(std::move(key), std::nanf(""));
                else
                    ++skipped;
                break;
            case kTypeString:
                if (storage == SQLITE_TEXT)
                    values_.emplace(std::move(key), ColumnText(all, 2));
                else
                    ++skipped;
                break;
            default:
                ++skipped;
                break;
        }
    }
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db_);
        sqlite3_finalize(all);
        values_.clear();
        return IsCorruption(rc) ? Opened::Corrupt : Opened::Failed;
    }
    sqlite3_finalize(all);
    skippedAny = skipped > 0;
    if (skipped > 0)
        Log::Warn("Save file " + path_ + ": ignored " + std::to_string(skipped) +
                  " unreadable value(s)");
    return Opened::Ok;
}

void SqliteStore::Close() {
    for (sqlite3_stmt** statement : {&upsert_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteStore::MoveAside(std::string& movedTo, std::string& why) {
    // Never bury an earlier bad file under a later one from the same second.
    movedTo = FreeName(path_ + ".corrupt-" + Stamp());
    if (::rename(path_.c_str(), movedTo.c_str()) != 0) {
        why = ErrnoText();
        return false;
    }
    // A leftover log would be replayed into the fresh file: it goes too, one way or another.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string from = path_ + suffix;
        if (Exists(from) && ::rename(from.c_str(), (movedTo + suffix).c_str()) != 0 &&
            ::unlink(from.c_str()) != 0) {
            why = "cannot move " + from + ": " + ErrnoText();
            return false;
        }
    }
    return true;
}

// Copies the file and its log, as they are, to saves.db.KIND-YYYYMMDD-HHMMSS[-wal]. Only
// the three newest copies of a kind are kept: a game killed often would fill the folder.
bool SqliteStore::KeepCopy(const char* kind, std::string& copy, std::string& why) {
    const std::string prefix = "saves.db." + std::string(kind) + "-";
    copy = FreeName(path_ + "." + kind + "-" + Stamp());
    if (!CopyFile(path_, copy, why)) return false;
    if (Exists(path_ + "-wal") && !CopyFile(path_ + "-wal", copy + "-wal", why)) {
        ::unlink(copy.c_str());
        return false;
    }
    namespace fs = std::filesystem;
    std::vector<std::string> copies;
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.size() > 4 &&
            name.compare(name.size() - 4, 4, "-wal") != 0)
            copies.push_back(name);
    }
    // Stamps sort by time; a second copy of the same second carries "-2" after it.
    std::sort(copies.begin(), copies.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    constexpr size_t kKept = 3;
    for (size_t k = 0; k + kKept < copies.size(); ++k)
        for (const char* suffix : {"", "-wal"}) ::unlink((dir_ + "/" + copies[k] + suffix).c_str());
    return true;
}

void SqliteStore::Succeeded() {
    if (failing_) Log::Info("Save file " + path_ + " is written again");
    failing_ = false;
}

void SqliteStore::Failed(std::string_view what, const std::string& message) {
    if (inTransaction_) transactionFailed_ = true;
    // A full disk fails every write: one line for the run of failures, not one per set.
    if (!failing_)
        Log::Error("Could not save " + std::string(what) + " to " + path_ + " (" + message +
                   "); the game goes on, later save errors are not logged until a save "
                   "succeeds");
    failing_ = true;
    Report(Notice::WriteFailed);
}

void SqliteStore::Finish(sqlite3_stmt* statement, std::string_view what) {
    int rc = sqlite3_step(statement);
    std::string message = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE)
        Failed(what, message);
    else if (!inTransaction_)
        Succeeded();
}

void SqliteStore::BeginWrites() {
    if (depth_++ > 0 || !db_ || readOnly_) return;
    inTransaction_ = true;
    transactionFailed_ = false;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        Failed("a group of changes", sqlite3_errmsg(db_));
}

void SqliteStore::CommitWrites() {
    if (depth_ == 0 || --depth_ > 0 || !inTransaction_) return;
    inTransaction_ = false;
    if (!transactionFailed_) {
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            Succeeded();
            return;
        }
        Failed("a group of changes", sqlite3_errmsg(db_));
    }
    // All or nothing: the session keeps the values, the file keeps none of them.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    transactionFailed_ = false;
}

void SqliteStore::Write(std::string_view key, Value value) {
    if (Writable()) {
        BindText(upsert_, 1, key);
        if (auto* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert_, 2, kTypeInt);
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(upsert_, 2, kTypeFloat);
            sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
        } else {
            sqlite3_bind_int(upsert_, 2, kTypeString);
            BindText(upsert_, 3, std::get<std::string>(value));
        }
        Finish(upsert_, "\"" + std::string(key) + "\"");
    }
    // The session keeps the value even when the disk refused it.
    if (auto it = values_.find(key); it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

int SqliteStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float SqliteStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string SqliteStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(fallback);
}

void SqliteStore::SetInt(std::string_view key, int value) {
    Write(key, value);
}
void SqliteStore::SetFloat(std::string_view key, float value) {
    Write(key, value);
}
void SqliteStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

bool SqliteStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SqliteStore::DeleteKey(std::string_view key) {
    if (Writable()) {
        BindText(erase_, 1, key);
        Finish(erase_, "the removal of \"" + std::string(key) + "\"");
    }
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void SqliteStore::DeleteAll() {
    if (Writable()) Finish(eraseAll_, "the removal of every value");
    values_.clear();
}

std::vector<std::string> SqliteStore::Keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (auto& [key, value] : values_) out.push_back(key);
    return out;
}

KeyValueStore::Type SqliteStore::TypeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return Type::None;
    if (std::holds_alternative<int>(it->second)) return Type::Int;
    if (std::holds_alternative<float>(it->second)) return Type::Float;
    return Type::String;
}

}  // namespace sk
