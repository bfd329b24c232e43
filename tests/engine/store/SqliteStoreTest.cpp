// The save store: one contract for the memory and the file store, then what only the file
// has to survive: a reopen, a kill mid-write, a full disk and a bad save file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

// A private folder in the system's temp folder, removed with all it holds.
class TempDir {
public:
    // mkdtemp writes the chosen name into the pattern's own buffer. If it fails, path_ stays
    // empty, which SqliteStoreTest::SetUp checks before a test body may run.
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "skorvell-store-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        // The overload with an error code does not throw when removal fails, as a destructor must
        // not.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A missing file reads as an empty string. The tests use this to tell whether a save had a log
// beside it.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are written out before a
// store opens the file.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A missing file gives 0, so a comparison with 0600 also shows that the file exists.
unsigned ModeOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

// "saves.db.corrupt-YYYYMMDD-HHMMSS" and nothing more.
bool IsStampedName(const std::string& name) {
    const std::string prefix = "saves.db.corrupt-";
    const std::string shape = "dddddddd-dddddd";
    if (name.size() != prefix.size() + shape.size() || name.rfind(prefix, 0) != 0) return false;
    // A 'd' in the shape stands for one digit and anything else must match exactly. The cast is
    // needed because isdigit is undefined for negative char values.
    for (size_t i = 0; i < shape.size(); ++i) {
        char c = name[prefix.size() + i];
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i])
            return false;
    }
    return true;
}

// How each store is opened and, for a file, opened again from disk.
struct MemoryMaker {
    std::unique_ptr<KeyValueStore> Open() { return std::make_unique<MemoryStore>(); }
    // Memory has nothing to load from, so the same object comes back and the shared tests can call
    // Reopen for both kinds.
    std::unique_ptr<KeyValueStore> Reopen(std::unique_ptr<KeyValueStore> store) { return store; }
};

struct SqliteMaker {
    TempDir dir;
    std::unique_ptr<KeyValueStore> Open() { return std::make_unique<SqliteStore>(dir.path()); }
    std::unique_ptr<KeyValueStore> Reopen(std::unique_ptr<KeyValueStore> store) {
        // The old store must close before the new one opens. What the test reads next then comes
        // from the file and not from the first object's memory.
        store.reset();
        return Open();
    }
};

template <class Maker>
class StoreContract : public ::testing::Test {
protected:
    // The store is opened while the fixture is constructed, before SetUp runs, so this also drops
    // whatever opening it logged.
    void SetUp() override { Log::ClearRecent(); }
    // This assigns to the same unique_ptr, so the references to it that the tests hold follow on
    // to the reopened store.
    void Reopen() { store = maker.Reopen(std::move(store)); }

    // The order of these two members matters. The store is opened through the maker, so the maker
    // must exist first, and on the way out the store closes before the maker's folder is removed.
    Maker maker;
    std::unique_ptr<KeyValueStore> store = maker.Open();
};

// Gives the typed tests readable names instead of the indexes 0 and 1.
struct MakerNames {
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryMaker> ? "Memory" : "Sqlite";
    }
};

using Stores = ::testing::Types<MemoryMaker, SqliteMaker>;
TYPED_TEST_SUITE(StoreContract, Stores, MakerNames);

// Comparing with == would accept 0.0 for -0.0. Comparing bytes shows a lost sign as well as a lost
// last digit.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TYPED_TEST(StoreContract, EveryTypeRoundTripsAcrossAReopen) {
    // The ends of the int range show any narrowing or sign mistake on the way to the file and
    // back.
    const std::vector<int> ints = {0, 1, -1, INT_MAX, INT_MIN};
    const std::vector<float> floats = {0.1f,   -2.5f,   -0.0f,
                                       1e-30f, 3.4e38f, std::numeric_limits<float>::infinity()};
    // The explicit length of 3 keeps the zero byte inside the string, because a plain literal
    // would stop at "a".
    const std::vector<std::string> strings = {"", "Zoë ☺ Ж", std::string("a\0b", 3),
                                              std::string(100000, 'x')};
    auto& s = this->store;
    for (size_t i = 0; i < ints.size(); ++i) s->SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) s->SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) s->SetString("s" + std::to_string(i), strings[i]);
    // NaN is tested apart because it equals nothing, itself included. SQLite turns a NaN bound as
    // a real into NULL, so the store must still report a Float afterwards.
    s->SetFloat("nan", std::nanf(""));
    this->Reopen();

    for (size_t i = 0; i < ints.size(); ++i) {
        EXPECT_EQ(s->TypeOf("i" + std::to_string(i)), KeyValueStore::Type::Int);
        // The fallback of 42 is none of the stored numbers, so a failed read cannot pass for a
        // good one.
        EXPECT_EQ(s->GetInt("i" + std::to_string(i), 42), ints[i]);
    }
    for (size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(s->TypeOf("f" + std::to_string(i)), KeyValueStore::Type::Float);
        EXPECT_TRUE(SameBits(s->GetFloat("f" + std::to_string(i), 42.0f), floats[i])) << i;
    }
    for (size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(s->TypeOf("s" + std::to_string(i)), KeyValueStore::Type::String);
        EXPECT_EQ(s->GetString("s" + std::to_string(i), "fallback"), strings[i]) << i;
    }
    EXPECT_EQ(s->TypeOf("nan"), KeyValueStore::Type::Float);
    EXPECT_TRUE(std::isnan(s->GetFloat("nan")));
    EXPECT_EQ(s->Describe("s1"), "s1 = \"Zoë ☺ Ж\"");
    EXPECT_EQ(s->Describe("f1"), "f1 = -2.5");
    // Neither the writes, the reopen nor the reads may log a complaint about these values.
    EXPECT_TRUE(Log::Recent().empty());
}

TYPED_TEST(StoreContract, AValueReadAsAnotherTypeGivesTheFallback) {
    auto& s = this->store;
    s->SetInt("int", 7);
    s->SetFloat("float", 7.5f);
    s->SetString("string", "7");
    s->SetString("retyped", "old");
    s->SetInt("retyped", 3);  // a new type replaces the old one
    this->Reopen();

    // Nothing is converted between types, even where it would be easy: the int 7 read as a float
    // gives the fallback -1, and the string "7" read as an int gives 0.
    EXPECT_EQ(s->GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(s->GetString("int", "fb"), "fb");
    EXPECT_EQ(s->GetInt("float", -1), -1);
    EXPECT_EQ(s->GetString("float"), "");
    EXPECT_EQ(s->GetInt("string"), 0);
    EXPECT_EQ(s->GetFloat("string"), 0.0f);
    EXPECT_EQ(s->GetInt("retyped"), 3);
    EXPECT_EQ(s->GetString("retyped", "fb"), "fb");
    EXPECT_EQ(s->TypeOf("retyped"), KeyValueStore::Type::Int);
    // A read of the wrong type must not remove the key.
    for (const char* key : {"int", "float", "string"}) EXPECT_TRUE(s->HasKey(key)) << key;
}

TYPED_TEST(StoreContract, AbsentKeysReadAsTheFallback) {
    auto& s = this->store;
    EXPECT_EQ(s->GetInt("missing"), 0);
    EXPECT_EQ(s->GetInt("missing", 5), 5);
    EXPECT_EQ(s->GetFloat("missing"), 0.0f);
    EXPECT_EQ(s->GetFloat("missing", 0.5f), 0.5f);
    EXPECT_EQ(s->GetString("missing"), "");
    EXPECT_EQ(s->GetString("missing", "fb"), "fb");
    EXPECT_FALSE(s->HasKey("missing"));
    EXPECT_EQ(s->TypeOf("missing"), KeyValueStore::Type::None);
    EXPECT_EQ(s->Describe("missing"), "missing = (absent)");
    // Reading with a fallback must not create the key.
    EXPECT_TRUE(s->Keys().empty());
}

TYPED_TEST(StoreContract, DeletedKeysStayDeleted) {
    auto& s = this->store;
    s->SetInt("a", 1);
    s->SetFloat("b", 2.0f);
    s->SetString("c", "3");
    s->DeleteKey("b");
    // Deleting a key that was never stored does nothing.
    s->DeleteKey("never-stored");
    this->Reopen();
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"a", "c"}));
    EXPECT_FALSE(s->HasKey("b"));
    EXPECT_EQ(s->GetFloat("b", -1.0f), -1.0f);

    s->DeleteAll();
    this->Reopen();
    EXPECT_TRUE(s->Keys().empty());
    s->SetInt("a", 9);  // the store goes on after a wipe
    this->Reopen();
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(s->GetInt("a"), 9);
}

TYPED_TEST(StoreContract, KeysAreStoredVerbatimAndListedSorted) {
    // These keys would go wrong if they were pasted into SQL text, used as patterns or cut at a
    // zero byte. "nul" and "nul" followed by a zero byte and "key" must stay two separate keys,
    // and the empty key is a valid one.
    const std::vector<std::string> keys = {"it's",
                                           "\"quoted\"",
                                           "'; DROP TABLE kv; --",
                                           "a%_b*",
                                           "?1 :x @y $z",
                                           "back\\slash",
                                           "",
                                           " spaced ",
                                           "cupData[3].Locked",
                                           "Ünïcode",
                                           "ZZ",
                                           "aa",
                                           std::string("nul\0key", 7),
                                           "nul"};
    auto& s = this->store;
    for (auto& key : keys) s->SetString(key, key);
    this->Reopen();

    // std::string compares by byte value, so "ZZ" comes before "aa" and "Ünïcode" comes last.
    // Keys() must use that order and not a locale's.
    std::vector<std::string> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(s->Keys(), sorted);
    for (auto& key : keys) EXPECT_EQ(s->GetString(key, "absent"), key);
}

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so no test goes on to build paths from an
        // empty folder name.
        ASSERT_FALSE(dir.path().empty());
        Log::ClearRecent();
    }
    std::string Db() const { return dir.path() + "/saves.db"; }

    // Moved-aside files of the data folder, by name.
    std::vector<std::string> Corpses() const {
        std::vector<std::string> out;
        for (auto& entry : fs::directory_iterator(dir.path())) {
            std::string name = entry.path().filename().string();
            if (name.rfind("saves.db.corrupt-", 0) == 0) out.push_back(name);
        }
        // A moved database's name is the start of its log's name, so sorting puts the database
        // before the "-wal" that belongs to it.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Copies of one kind ("before-log", "skipped-rows"), files and logs, by name.
    std::vector<std::string> Copies(const std::string& kind) const {
        std::vector<std::string> out;
        for (auto& entry : fs::directory_iterator(dir.path())) {
            // The kind is matched together with the dash after it, and logs share the prefix, so a
            // database copied with its log counts as two.
            std::string name = entry.path().filename().string();
            if (name.rfind("saves.db." + kind + "-", 0) == 0) out.push_back(name);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    TempDir dir;
};

TEST_F(SqliteStoreTest, ValuesAreKeptInTheirOwnSqlTypes) {
    {
        // The inner scope closes the store before the file is read through a separate connection.
        SqliteStore store(dir.path());
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("i", 3);
        store.SetFloat("f", 3.0f);
        store.SetString("s", "3");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(Db().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    // The three values all look like 3, so typeof shows whether each kept its own type. A column
    // with numeric affinity would turn 3.0 and "3" into integers.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, typeof(value) FROM kv ORDER BY key", -1, &query,
                                 nullptr),
              SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(query) == SQLITE_ROW)
        rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(query, 0))) +
                       "=" + reinterpret_cast<const char*>(sqlite3_column_text(query, 1)));
    sqlite3_finalize(query);
    sqlite3_close(db);
    EXPECT_EQ(rows, (std::vector<std::string>{"f=real", "i=integer", "s=text"}));
}

TEST_F(SqliteStoreTest, TheSaveFileAndItsFolderArePrivate) {
    struct Umask {
        mode_t old = ::umask(022);  // the usual one, which would leave new files world-readable
        ~Umask() { ::umask(old); }
    } umask;
    // Neither of the two lower folders exists yet, so the store has to create them before it can
    // set their mode.
    const std::string data = dir.path() + "/share/skorvell";
    {
        SqliteStore store(data);
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("money", 200);
        EXPECT_EQ(ModeOf(data), 0700u);
        // The write-ahead log and its index only exist while the store is open.
        for (const char* file : {"/saves.db", "/saves.db-wal", "/saves.db-shm"})
            EXPECT_EQ(ModeOf(data + file), 0600u) << file;
    }
    // A file left readable by anything else is tightened when it is opened.
    ::chmod((data + "/saves.db").c_str(), 0644);
    {
        SqliteStore store(data);
        // Opening alone tightens the mode, with no write needed, and the saved value is still
        // there.
        EXPECT_EQ(ModeOf(data + "/saves.db"), 0600u);
        EXPECT_EQ(store.GetInt("money"), 200);
    }
}

// Builds a database with raw SQL, as another program (or another version of the game) would.
void MakeDatabase(const std::string& db, const char* sql) {
    // sqlite3_open creates the file when it is missing, and sqlite3_exec runs each statement of
    // the string in turn. The ASSERT needs a function that returns void.
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(handle);
    sqlite3_close(handle);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// The lambdas capture nothing, which lets them convert to a plain function pointer.
struct BadFile {
    const char* name;
    void (*make)(const std::string& dataDir);
};

// GoogleTest finds this function by the argument's type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

const BadFile kBadFiles[] = {
    {"Garbage",
     [](const std::string& dataDir) {
         std::string junk;
         // The formula gives the same junk on every run. Its first byte is 0, so the file does not
         // begin as an SQLite database does.
         for (int i = 0; i < 8192; ++i) junk += static_cast<char>((i * 7919) % 251);
         WriteFile(dataDir + "/saves.db", junk);
         // A log and an index left beside the bad file must not be picked up by the fresh
         // database. The test also checks that this log is kept with the file it belongs to.
         WriteFile(dataDir + "/saves.db-wal", "stale log");
         WriteFile(dataDir + "/saves.db-shm", "stale index");
     }},
    {"TruncatedAfterTheHeader",
     [](const std::string& dataDir) {
         // The length of 20 carries the zero byte that ends SQLite's 16-byte signature, plus four
         // more bytes. The file thus starts correctly and stops well before the 100-byte header is
         // complete.
         WriteFile(dataDir + "/saves.db", std::string("SQLite format 3\0\x10\x00\x01\x01", 20));
     }},
    {"DamagedPages",
     [](const std::string& dataDir) {
         {
             SqliteStore store(dataDir);
             for (int i = 0; i < 2000; ++i)
                 store.SetString("cupData[" + std::to_string(i) + "].Title", std::string(40, 'c'));
         }
         // The store above has closed by now, so its rows are in the main file and can be damaged
         // there.
         std::string bytes = ReadFile(dataDir + "/saves.db");
         // The file must be longer than the damaged range, which ends at byte 12288. Otherwise the
         // fill below would run past the end of the string.
         ASSERT_GT(bytes.size(), 16384u);
         // The first 4096 bytes stay as they were, so the file still begins as a proper database
         // and the damage lies further in.
         std::fill(bytes.begin() + 4096, bytes.begin() + 12288, '\x55');
         WriteFile(dataDir + "/saves.db", bytes);
     }},
    {"AnotherProgramsDatabase",
     [](const std::string& dataDir) {
         // A sound database, but it has no kv table, so the store must not take it over as its
         // own.
         MakeDatabase(dataDir + "/saves.db",
                      "CREATE TABLE scores (name TEXT, points INTEGER);"
                      "INSERT INTO scores VALUES ('x', 1);");
     }},
    {"OtherColumns",
     [](const std::string& dataDir) {
         // The application id is the same as in the next case, but the table lacks the type
         // column. The ids alone are not enough to accept a file.
         MakeDatabase(dataDir + "/saves.db",
                      "CREATE TABLE kv (key TEXT PRIMARY KEY, value);"
                      "PRAGMA application_id = 1399550582; PRAGMA user_version = 1;");
     }},
    {"UnknownFormatVersion",
     [](const std::string& dataDir) {
         // The table has its type column here. The number that stands out is user_version, 7 where
         // the case above has 1.
         MakeDatabase(dataDir + "/saves.db",
                      "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                      " value) WITHOUT ROWID;"
                      "PRAGMA application_id = 1399550582; PRAGMA user_version = 7;");
     }},
};

class SqliteBadFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SqliteBadFileTest, IsMovedAsideForAFreshStore) {
    GetParam().make(dir.path());
    // An ASSERT inside make only returns from that function, so the test has to stop itself when
    // the bad file could not be built.
    if (HasFatalFailure()) return;
    // Both files are read before the store opens, since opening is what moves them.
    const std::string original = ReadFile(Db());
    const std::string originalWal = ReadFile(Db() + "-wal");
    // Building the file may have used a store of its own, and only lines from the opening below
    // should count.
    Log::ClearRecent();
    {
        SqliteStore store(dir.path());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.Keys().empty());
        store.SetInt("playerMoney", 200);
    }
    auto lines = Log::Recent();
    // One bad file gives one line, however many files were moved with it.
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0]);
    EXPECT_NE(lines[0].find("moved it to"), std::string::npos) << lines[0];

    auto corpses = Corpses();
    ASSERT_FALSE(corpses.empty());
    EXPECT_TRUE(IsStampedName(corpses[0])) << corpses[0];
    // Compared whole but not printed: a page of binary helps nobody.
    EXPECT_TRUE(ReadFile(dir.path() + "/" + corpses[0]) == original);
    if (!originalWal.empty()) {
        EXPECT_TRUE(ReadFile(dir.path() + "/" + corpses[0] + "-wal") == originalWal);
    }

    SqliteStore reopened(dir.path());
    // The second opening finds a sound file: the value is loaded from disk and no further line is
    // logged.
    EXPECT_EQ(reopened.GetInt("playerMoney"), 200);
    EXPECT_EQ(Log::Recent().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Store, SqliteBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Two openings this close together normally get the same time stamp, so the second move has to
// find another name instead of replacing the first file.
TEST_F(SqliteStoreTest, ASecondBadFileInTheSameSecondKeepsTheFirst) {
    WriteFile(Db(), "first bad file, not a database at all...........");
    { SqliteStore store(dir.path()); }
    WriteFile(Db(), "second bad file, not a database either...........");
    { SqliteStore store(dir.path()); }
    auto corpses = Corpses();
    ASSERT_EQ(corpses.size(), 2u);
    // The contents are joined because the test does not depend on which name sorts first.
    std::string both =
        ReadFile(dir.path() + "/" + corpses[0]) + ReadFile(dir.path() + "/" + corpses[1]);
    EXPECT_NE(both.find("first"), std::string::npos);
    EXPECT_NE(both.find("second"), std::string::npos);
}

TEST_F(SqliteStoreTest, AnUnusableFolderKeepsValuesInMemory) {
    // Root ignores permission bits, so these places are unusable by their kind instead.
    struct Case {
        const char* name;
        std::string dataDir;
    };
    WriteFile(dir.path() + "/a-file", "x");
    // Here the folder itself is fine, but a directory stands where the save file should be.
    fs::create_directories(dir.path() + "/db-is-a-folder/saves.db");
    for (const Case& c : {Case{"folder is a file", dir.path() + "/a-file"},
                          Case{"below a file", dir.path() + "/a-file/skorvell"},
                          Case{"saves.db is a folder", dir.path() + "/db-is-a-folder"}}) {
        SCOPED_TRACE(c.name);
        Log::ClearRecent();
        SqliteStore store(c.dataDir);
        EXPECT_FALSE(store.IsPersistent());
        store.SetInt("playerMoney", 300);
        store.SetString("playerFN", "Ana");
        EXPECT_EQ(store.GetInt("playerMoney"), 300);
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"playerFN", "playerMoney"}));
        auto lines = Log::Recent();
        // Two writes followed the failed opening, yet the loss of the disk is reported once.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("in memory"), std::string::npos) << lines[0];
    }
    // The directory named saves.db must stay where it is and not be moved aside like a damaged
    // file.
    EXPECT_TRUE(fs::is_directory(dir.path() + "/db-is-a-folder/saves.db"));
}

// A write the store confirmed is on disk, even if the game is killed right after it.
TEST_F(SqliteStoreTest, EveryAcknowledgedWriteSurvivesAKill) {
    // Carried over the rounds: each child goes on from the counter it finds in the file, so later
    // rounds also check what earlier ones wrote.
    int counter = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The child sends a number only after both of its writes have returned, so whatever
        // arrives here is a write the store has confirmed.
        int acks[2];
        ASSERT_EQ(::pipe(acks), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never returns to the test runner. It loops until it is killed, and leaves by
        // _exit on an error, so the fixture's destructors do not run in it and delete the folder.
        if (child == 0) {
            ::close(acks[0]);
            SqliteStore store(dir.path());
            if (!store.IsPersistent()) ::_exit(2);
            for (int i = store.GetInt("counter") + 1;; ++i) {
                // The numbered key is written before the counter, so a stored counter of n means
                // that w1 to wn were written too.
                store.SetInt("w" + std::to_string(i), i);
                store.SetInt("counter", i);
                if (::write(acks[1], &i, sizeof i) != sizeof i) ::_exit(3);
            }
        }
        ::close(acks[1]);
        int value = 0, seen = 0;
        // The parent has closed its own writing end, so read returns 0 when the child dies early
        // instead of waiting for ever.
        while (seen < 400 && ::read(acks[0], &value, sizeof value) == sizeof value) {
            counter = value;
            ++seen;
        }
        ::kill(child, SIGKILL);
        // The child may have confirmed more writes between the 400th and the kill. The pipe is
        // therefore drained after the child is gone, and those writes are checked as well.
        int status = 0;
        ::waitpid(child, &status, 0);
        while (::read(acks[0], &value, sizeof value) == sizeof value) counter = value;
        ::close(acks[0]);
        // An exit with code 2 or 3 would mean that the child could not open its store or reach the
        // pipe, and the round would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        ASSERT_GE(seen, 400);

        SqliteStore store(dir.path());
        ASSERT_TRUE(store.IsPersistent());
        // The file may be ahead of the last number received, because the kill can fall after a
        // write and before its message.
        EXPECT_GE(store.GetInt("counter"), counter);
        for (int i = 1; i <= counter; ++i)
            ASSERT_EQ(store.GetInt("w" + std::to_string(i)), i) << "acknowledged write " << i;
        EXPECT_TRUE(Corpses().empty());
        // The killed session's log was kept with its file before it was replayed; a game
        // killed again and again keeps the three newest such copies.
        auto lines = Log::Recent();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("kept the file and its log"), std::string::npos) << lines[0];
        // Each copy is a database and its log, so the rounds leave 2, 4 and 6 files.
        EXPECT_EQ(Copies("before-log").size(), std::min(round + 1, 3) * 2u);
        Log::ClearRecent();
    }
}

// A full disk, played by a file size limit in a child so the test process keeps its own.
TEST_F(SqliteStoreTest, AFailedWriteIsLoggedOnceAndTheGameGoesOn) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Going over the file size limit normally ends a process with SIGXFSZ. With the signal
    // ignored, the write fails with an error instead, as it would on a full disk.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // GoogleTest failures recorded in the child would be lost to the parent, so the checks are
        // counted and the count becomes the exit code.
        int failures = 0;
        auto check = [&](bool ok) { failures += ok ? 0 : 1; };
        {
            SqliteStore store(dir.path());
            store.SetInt("before", 1);
            rlimit small{};
            ::getrlimit(RLIMIT_FSIZE, &small);
            // Only the soft limit is lowered, so the process can raise it again later without
            // special rights.
            rlimit restore = small;
            // With room for 256 KiB, a string of 1 MiB cannot be saved.
            small.rlim_cur = 256 * 1024;
            ::setrlimit(RLIMIT_FSIZE, &small);
            Log::ClearRecent();
            store.SetString("huge", std::string(1024 * 1024, 'h'));
            store.SetString("huge2", std::string(1024 * 1024, 'h'));
            check(store.GetString("huge").size() == 1024 * 1024);  // the session keeps it
            // Two writes failed, but only the first is reported, or a long session on a full disk
            // would flood the log.
            check(Log::Count("Could not save") == 1);
            check(Log::Recent().size() == 1);
            ::setrlimit(RLIMIT_FSIZE, &restore);
            store.SetInt("after", 2);
            // The first write that succeeds after a failure ends the failed state and is reported
            // once.
            check(Log::Count("written again") == 1);
        }
        SqliteStore reopened(dir.path());
        check(reopened.IsPersistent());
        check(reopened.GetInt("before") == 1 && reopened.GetInt("after") == 2);
        // The large values lived only in the session's memory. They are not written later, when
        // there is room again.
        check(!reopened.HasKey("huge") && !reopened.HasKey("huge2"));
        ::_exit(failures);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // This tells a normal end from a crash, for which the exit code would mean nothing.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks in the writer";
}

TEST_F(SqliteStoreTest, TheDataFolderFollowsXdgThenHome) {
    // An unset variable and an empty one are kept apart, so both can be restored exactly. The
    // value is copied because a later setenv may invalidate the pointer from getenv.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto put = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            ::setenv(name, v->c_str(), 1);
        else
            ::unsetenv(name);
    };
    const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");

    ::setenv("HOME", "/home/ana", 1);
    ::setenv("XDG_DATA_HOME", "/data/ana", 1);
    EXPECT_EQ(SqliteStore::DefaultDataDir(), "/data/ana/skorvell");
    ::setenv("XDG_DATA_HOME", "", 1);
    // An empty XDG_DATA_HOME counts as unset, so the path falls back to HOME.
    EXPECT_EQ(SqliteStore::DefaultDataDir(), "/home/ana/.local/share/skorvell");
    ::setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
    EXPECT_EQ(SqliteStore::DefaultDataDir(), "/home/ana/.local/share/skorvell");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(SqliteStore::DefaultDataDir(), "/home/ana/.local/share/skorvell");

    // The checks above are EXPECTs and do not return early, so the real environment is restored
    // even when one fails.
    put("XDG_DATA_HOME", xdg);
    put("HOME", home);
}

// The writes of one event reach the file together: a kill between them keeps neither.
TEST_F(SqliteStoreTest, AKillBetweenTheWritesOfOneEventKeepsNeither) {
    {
        SqliteStore store(dir.path());
        // Declared after the store and so destroyed before it: the transaction ends while the
        // store is still open.
        KeyValueStore::Transaction event(store);
        store.SetInt("playerMoney", 200);
        store.SetInt("TOTAL_MONEY_EARNED", 0);
    }
    // The child uses this pipe to say that it is inside the unfinished event, so the kill does not
    // depend on timing.
    int between[2];
    ASSERT_EQ(::pipe(between), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(between[0]);
        SqliteStore store(dir.path());
        {
            KeyValueStore::Transaction outer(store);
            // Destroyed before outer, as the later local. The 600 is committed when outer ends at
            // the closing brace.
            KeyValueStore::Transaction reward(store);  // nested: the outer one commits
            store.SetInt("playerMoney", 600);
        }
        // This transaction is still open when the process dies, so its 100 must not be found
        // afterwards.
        KeyValueStore::Transaction purchase(store);
        store.SetInt("playerMoney", 100);
        char c = 1;
        if (::write(between[1], &c, 1) != 1) ::_exit(3);
        for (;;) ::pause();  // killed here, before the statistic is written
    }
    ::close(between[1]);
    char c = 0;
    // Blocks until the child has set the 100 but not the statistic.
    ASSERT_EQ(::read(between[0], &c, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(between[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;

    SqliteStore store(dir.path());
    // 600 is the last committed state. Finding 100 would mean that half of the purchase had been
    // saved.
    EXPECT_EQ(store.GetInt("playerMoney"), 600);
    EXPECT_EQ(store.GetInt("TOTAL_MONEY_EARNED"), 0);
}

// Runs checks where permission bits count (root ignores them: the child becomes nobody and
// owns the folder). The checks report by exit code and print what failed.
int InChildWithPermissions(const std::string& dataDir, const std::function<int()>& checks) {
    pid_t child = ::fork();
    // Results that are not a count of failed checks: -1 for no child, 100 or 101 when the change
    // of owner or user failed, and 200 when the child was ended by a signal. The caller treats
    // anything but 0 as a failure.
    if (child < 0) return -1;
    if (child == 0) {
        if (::geteuid() == 0) {
            for (auto& entry : fs::recursive_directory_iterator(dataDir))
                if (::lchown(entry.path().c_str(), 65534, 65534) != 0) ::_exit(100);
            // The group is changed before the user, because after setuid the process no longer has
            // the right to change its group.
            if (::chown(dataDir.c_str(), 65534, 65534) != 0 || ::setgid(65534) != 0 ||
                ::setuid(65534) != 0)
                ::_exit(101);
        }
        int failures = checks();
        // Whoever removes the folder afterwards may not be root.
        ::chmod(dataDir.c_str(), 0700);
        for (auto& entry : fs::directory_iterator(dataDir)) ::chmod(entry.path().c_str(), 0600);
        ::_exit(failures);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

// Leaves the save as a killed session leaves it: its last values only in the log.
void KillMidSession(const std::string& dataDir, int money) {
    // SIGKILL gives the store no chance to close. A normal close would move the log's contents
    // into the database and remove the log.
    pid_t child = ::fork();
    if (child == 0) {
        SqliteStore store(dataDir);
        store.SetInt("playerMoney", money);
        ::kill(::getpid(), SIGKILL);
    }
    // Waiting makes sure that the child is gone and its files are at rest before the caller
    // changes or copies them.
    int status = 0;
    ::waitpid(child, &status, 0);
}

// One way to find a save that cannot be written, or not read whole, with what the store must then
// do. Each save starts out holding 400 and the name "Ana".
struct OpenCase {
    const char* name;
    // Run as the file's owner before the store opens.
    std::function<void(const std::string& dataDir)> prepare;
    int money;         // what the game loads
    bool readOnly;     // loaded but not written
    // Null means that no file starting with "saves.db." may appear beside the save.
    const char* copy;  // the kind of copy kept beside the save, or none
    // Compared as a whole, so an extra or a missing notice fails the case.
    std::vector<KeyValueStore::Notice> notices;
};

TEST_F(SqliteStoreTest, ASaveThatCannotBeWrittenOrReadWholeIsLoadedAndKept) {
    using N = KeyValueStore::Notice;
    const std::vector<OpenCase> cases = {
        {"read-only file",
         [](const std::string& d) { ::chmod((d + "/saves.db").c_str(), 0400); },
         400,
         true,
         nullptr,
         {N::ReadOnly}},
        {"read-only folder",
         [](const std::string& d) { ::chmod(d.c_str(), 0500); },
         400,
         true,
         nullptr,
         {N::ReadOnly}},
        {"folder with no room",
         [](const std::string&) {
             ::signal(SIGXFSZ, SIG_IGN);
             rlimit none{0, RLIM_INFINITY};
             ::getrlimit(RLIMIT_FSIZE, &none);
             // With a limit of zero nothing can be written to a file, although the permissions
             // allow it and reading still works. The limit belongs to the child process, so it
             // does not reach the next case.
             none.rlim_cur = 0;
             ::setrlimit(RLIMIT_FSIZE, &none);
         },
         400,
         true,
         nullptr,
         {N::ReadOnly}},
        {"read-only file and folder with a log",
         [](const std::string& d) {
             // The 900 is only in the log, so it is found only if the log is read, although
             // neither file nor folder may be changed. The session must be killed before the modes
             // are set, or it could not write.
             KillMidSession(d, 900);
             ::chmod((d + "/saves.db").c_str(), 0400);
             ::chmod((d + "/saves.db-wal").c_str(), 0400);
             ::chmod(d.c_str(), 0500);
         },
         900,
         true,
         nullptr,
         {N::ReadOnly}},
        {"log of another save",
         [](const std::string& d) {
             // The copy is made while the file still holds 400. The killed session then leaves 700
             // in the log, and the old file is put back under it. The store must load the 700 and
             // first keep the file and the log as found.
             fs::copy_file(d + "/saves.db", d + "/restored");
             KillMidSession(d, 700);
             fs::rename(d + "/restored", d + "/saves.db");
         },
         700,
         false,
         "before-log",
         {}},
        {"mistyped row",
         [](const std::string& d) {
             sqlite3* db = nullptr;
             sqlite3_open((d + "/saves.db").c_str(), &db);
             // The row declares type 1 but holds text, so it cannot be read as declared. That one
             // row is skipped, the others load, and the file is copied first.
             sqlite3_exec(db, "INSERT INTO kv VALUES ('STAT_1', 1, 'many')", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         },
         400,
         false,
         "skipped-rows",
         {N::RowsSkipped}},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so changed modes and copies do not carry over.
        TempDir caseDir;
        const std::string d = caseDir.path();
        {
            // Closed before the child starts, so each case begins with a complete file and no log.
            SqliteStore store(d);
            store.SetInt("playerMoney", 400);
            store.SetString("playerFN", "Ana");
        }
        const std::string before = ReadFile(d + "/saves.db");
        // The child gets a copy of the memory, so it can use the captured names, but what it
        // changes stays there. The failures come back by exit code alone.
        int failures = InChildWithPermissions(d, [&] {
            int failed = 0;
            auto check = [&](bool ok, const char* what) {
                // stderr is not buffered, so the message gets out even though the child ends with
                // _exit.
                if (!ok) std::fprintf(stderr, "%s: %s\n", c.name, what);
                failed += ok ? 0 : 1;
            };
            c.prepare(d);
            // Read after prepare and before the store opens: this is the state the copies must
            // match. A missing log reads as empty.
            const std::string file = ReadFile(d + "/saves.db"), log = ReadFile(d + "/saves.db-wal");
            SqliteStore store(d);
            check(store.GetInt("playerMoney") == c.money, "the saved money is loaded");
            check(store.GetString("playerFN") == "Ana", "the saved name is loaded");
            check(store.IsReadOnly() == c.readOnly, "read-only as expected");
            check(store.TakeNotices() == c.notices, "the notices");
            store.SetInt("playerMoney", 5);
            // This holds for a read-only save too, where the new value lives in memory.
            check(store.GetInt("playerMoney") == 5, "the session keeps what it sets");
            if (c.readOnly) check(ReadFile(d + "/saves.db") == file, "the file is untouched");
            std::vector<std::string> copies;
            for (auto& entry : fs::directory_iterator(d)) {
                std::string name = entry.path().filename().string();
                // The dot at the end of the prefix leaves out the live "saves.db-wal" and
                // "saves.db-shm".
                if (name.rfind("saves.db.", 0) == 0) copies.push_back(name);
            }
            if (!c.copy) {
                check(copies.empty(), "no copy");
            } else {
                // After sorting, the copied database comes first and its log second, which the two
                // indexes below rely on.
                std::sort(copies.begin(), copies.end());
                const std::string prefix = std::string("saves.db.") + c.copy + "-";
                check(copies.size() >= 1 && copies[0].rfind(prefix, 0) == 0, "a copy is kept");
                if (!copies.empty())
                    check(ReadFile(d + "/" + copies[0]) == file, "the copy is the file as found");
                // A save found with a log must give exactly two copies. The mistyped row was added
                // by a connection that closed normally, so there is no log to compare.
                if (!log.empty())
                    check(copies.size() == 2 && ReadFile(d + "/" + copies[1]) == log,
                          "the copy of the log is the log as found");
            }
            return failed;
        });
        EXPECT_EQ(failures, 0) << "see the lines above";
        (void)before;
    }
}

}  // namespace
}  // namespace sk
