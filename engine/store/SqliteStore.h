// The save store on disk: one SQLite file in the player's data folder, every change
// committed before the call returns (or with its transaction). A bad save file is moved
// aside and never fatal; a save that can be read but not written is played read-only.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sk {

// Reads come from a copy kept in memory, loaded once at open; writes go to the file first.
// Used from the game thread only.
class SqliteStore final : public KeyValueStore {
public:
    // "$XDG_DATA_HOME/skorvell", or "$HOME/.local/share/skorvell" when that is unset.
    static std::string DefaultDataDir();

    // Opens dataDir + "/saves.db", creating the folder and the file when absent. Never
    // throws: a corrupt file is moved aside for a fresh one; a file that cannot be written
    // (read-only file or folder, full disk) is loaded read-only; when no file can be read at
    // all the values live in memory until the game exits. Before a leftover log is replayed
    // into the file, and before unreadable values are dropped, a copy of the file (and its
    // log) is kept beside it.
    explicit SqliteStore(const std::string& dataDir);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view fallback = "") const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;
    Type TypeOf(std::string_view key) const override;

    // False once the store fell back to memory or read-only: nothing reaches the disk.
    bool IsPersistent() const { return db_ != nullptr && !readOnly_; }
    // The save was loaded but is not written this session.
    bool IsReadOnly() const { return db_ != nullptr && readOnly_; }
    const std::string& Path() const { return path_; }

protected:
    void BeginWrites() override;
    void CommitWrites() override;

private:
    using Value = std::variant<int, float, std::string>;
    enum class Opened { Ok, Corrupt, Failed };

    Opened Open(std::string& why);
    Opened OpenReadOnly(std::string& why);
    Opened CheckSchema(std::string& why, bool& fresh);
    Opened Load(std::string& why, bool& skipped);
    void Close();
    bool MoveAside(std::string& movedTo, std::string& why);
    bool KeepCopy(const char* kind, std::string& copy, std::string& why);
    // Whether a write should reach the file now.
    bool Writable() const { return db_ && !readOnly_ && !(inTransaction_ && transactionFailed_); }
    void Write(std::string_view key, Value value);
    void Finish(sqlite3_stmt* statement, std::string_view what);
    void Failed(std::string_view what, const std::string& message);
    void Succeeded();

    std::string dir_;
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    bool failing_ = false;  // a write failed and later failures stay quiet until one succeeds
    bool readOnly_ = false;
    int depth_ = 0;                   // nesting of open transactions
    bool inTransaction_ = false;      // the outermost transaction began on the file
    bool transactionFailed_ = false;  // a write of it failed: it is rolled back whole
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace sk
