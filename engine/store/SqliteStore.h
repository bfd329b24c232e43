// The save store on disk: one SQLite file in the player's data folder, every change
// committed before the call returns. A bad save file is moved aside and never fatal.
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
    // throws: a corrupt file is moved aside for a fresh one, and when no file can be
    // opened at all the values live in memory until the game exits.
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

    // False once the store fell back to memory: nothing reaches the disk this session.
    bool IsPersistent() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }

private:
    using Value = std::variant<int, float, std::string>;
    enum class Opened { Ok, Corrupt, Failed };

    Opened Open(std::string& why);
    Opened CheckSchema(std::string& why, bool& fresh);
    Opened Load(std::string& why);
    void Close();
    bool MoveAside(std::string& movedTo, std::string& why);
    void Write(std::string_view key, Value value);
    void Finish(sqlite3_stmt* statement, std::string_view what);

    std::string dir_;
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    bool failing_ = false;  // a write failed and later failures stay quiet until one succeeds
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace sk
