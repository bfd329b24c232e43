// The persistent key-value store of saves: integers, floats and strings by key.
// Absent keys read as 0 or "". Every set is durable when it returns, or, inside a
// Transaction, when the outermost transaction ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sk {

class KeyValueStore {
public:
    enum class Type { None, Int, Float, String };

    // What the player has to hear about his saves. Each kind is reported once a session.
    enum class Notice {
        MovedAside,   // the save could not be read; it was kept aside and a fresh one started
        ReadOnly,     // the save was loaded but cannot be written: progress is not kept
        MemoryOnly,   // no save could be opened: progress lives until the game ends
        WriteFailed,  // a save failed during play
        RowsSkipped,  // some values could not be read; a copy of the save was kept
    };

    virtual ~KeyValueStore() = default;

    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Every key, sorted, with its type: for dumps and tests.
    virtual std::vector<std::string> Keys() const = 0;
    virtual Type TypeOf(std::string_view key) const = 0;

    // "KEY = VALUE" with the value as stored, strings quoted.
    std::string Describe(std::string_view key) const;

    // The notices not taken yet, oldest first.
    std::vector<Notice> TakeNotices();

    // The writes of one game event (a match's end, a reward, a purchase, a new character)
    // reach the disk together or not at all. Transactions nest: the outermost one commits
    // when it ends. Reads see every write at once.
    class Transaction {
    public:
        explicit Transaction(KeyValueStore& store) : store_(store) { store_.BeginWrites(); }
        ~Transaction() { store_.CommitWrites(); }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        KeyValueStore& store_;
    };

protected:
    virtual void BeginWrites() {}
    virtual void CommitWrites() {}
    // Queues a notice unless this kind was reported already.
    void Report(Notice notice);

private:
    std::vector<Notice> pending_;
    std::vector<Notice> reported_;
};

}  // namespace sk
