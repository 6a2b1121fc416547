// The key-value store's rules, checked in memory and again after a save and a reopen, on both backends.
#include "platform/storage/KeyValueStore.h"
#include "platform/log/Log.h"
#include "platform/storage/FileStoreBackend.h"
#include "platform/storage/MemoryStoreBackend.h"
#include "tests/platform/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <ostream>

namespace platform {
namespace {

// Runs one table of changes against a key-value store, first in memory and then through a second
// store opened on the same place, once for each backend kind. The test parameter picks the backend
// in Open, and the fixture owns the storage that successive stores share. Each case changes a
// store, ExpectValues reads it back, Save writes it out, and a fresh store must give the same
// answers. Further tests cover unsaved changes, defaults on empty storage and a write that fails.
enum class BackendKind { Memory, File };
const char* Name(BackendKind kind) {
    return kind == BackendKind::Memory ? "Memory" : "File";
}
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of BackendKind.
void PrintTo(BackendKind kind, std::ostream* out) {
    *out << Name(kind);
}

// Opens stores on one storage place, so a second store sees what the first saved.
class KeyValueStoreTest : public ::testing::TestWithParam<BackendKind> {
protected:
    // Memory stores all refer to m_memory, which therefore has to outlive them. File stores each
    // own a new backend, and what they share is the path of prefs.json.
    std::unique_ptr<KeyValueStore> Open() {
        if (GetParam() == BackendKind::Memory) return std::make_unique<KeyValueStore>(m_memory);
        return std::make_unique<KeyValueStore>(std::make_unique<FileStoreBackend>(m_folder / "prefs.json"));
    }

    storage_test::TempFolder m_folder;
    MemoryStoreBackend m_memory;
};

// Every key is read both as a string and as an int, since reading a value as the other kind gives
// the default. After SetInt("coins", 10) the expected pair is "-" and 10. Cases must not store "-"
// or -1 themselves, or a stored value would look like a default.
struct Expected {
    const char* key;
    bool has;
    std::string text; // GetString with the default "-"
    int number;       // GetInt with the default -1
};

struct Case {
    const char* name;
    std::function<void(KeyValueStore&)> change;
    std::vector<Expected> expected;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"string", [](KeyValueStore& s) { s.SetString("name", "quill"); }, {{"name", true, "quill", -1}}},
        {"int", [](KeyValueStore& s) { s.SetInt("coins", 10); }, {{"coins", true, "-", 10}}},
        {"int extremes",
         [](KeyValueStore& s) {
             s.SetInt("low", INT_MIN);
             s.SetInt("high", INT_MAX);
         },
         {{"low", true, "-", INT_MIN}, {"high", true, "-", INT_MAX}}},
        {"overwrite same kind",
         [](KeyValueStore& s) {
             s.SetInt("coins", 10);
             s.SetInt("coins", 30);
         },
         {{"coins", true, "-", 30}}},
        {"int replaces string",
         [](KeyValueStore& s) {
             s.SetString("k", "text");
             s.SetInt("k", 5);
         },
         {{"k", true, "-", 5}}},
        {"string replaces int",
         [](KeyValueStore& s) {
             s.SetInt("k", 5);
             s.SetString("k", "text");
         },
         {{"k", true, "text", -1}}},
        {"delete one key",
         [](KeyValueStore& s) {
             s.SetInt("gone", 1);
             s.SetString("kept", "yes");
             s.DeleteKey("gone");
             // Deleting a key that was never set must do nothing: "kept" still has to be there
             // afterwards.
             s.DeleteKey("never there");
         },
         {{"gone", false, "-", -1}, {"kept", true, "yes", -1}}},
        {"delete all",
         [](KeyValueStore& s) {
             s.SetInt("a", 1);
             s.SetString("b", "2");
             s.DeleteAll();
         },
         {{"a", false, "-", -1}, {"b", false, "-", -1}}},
        {"empty key and empty value", [](KeyValueStore& s) { s.SetString("", ""); }, {{"", true, "", -1}}},
        {"utf-8 and escapes",
         [](KeyValueStore& s) {
             s.SetString("ключ 鍵 🎮", "ไทย \"quoted\"\n\\tab\t");
             // JSON text stored as a string has to come back character for character, not as a
             // nested object, even when the store itself is saved as JSON.
             s.SetString("userdata", R"({"lives":1,"coins":10})");
         },
         {{"ключ 鍵 🎮", true, "ไทย \"quoted\"\n\\tab\t", -1},
          {"userdata", true, R"({"lives":1,"coins":10})", -1}}},
    };
    return cases;
}

void ExpectValues(const KeyValueStore& store, const Case& c, const char* when) {
    for (const Expected& e : c.expected) {
        SCOPED_TRACE(std::string(c.name) + ", key '" + e.key + "', " + when);
        EXPECT_EQ(store.HasKey(e.key), e.has);
        EXPECT_EQ(store.GetString(e.key, "-"), e.text);
        EXPECT_EQ(store.GetInt(e.key, -1), e.number);
    }
}

TEST_P(KeyValueStoreTest, ValuesApplyAtOnceAndSurviveSaveAndReopen) {
    ASSERT_TRUE(m_folder.Ok());
    for (const Case& c : Cases()) {
        auto store = Open();
        // The cases of one run share their storage, so this store opens with what the previous
        // case saved. Clearing it keeps cases apart: two of them use the key "k", and one leaves 5
        // where the next starts.
        store->DeleteAll();
        c.change(*store);
        ExpectValues(*store, c, "in memory");
        ASSERT_TRUE(store->Save()) << c.name;
        // A separate store has nothing of the first one's memory, so whatever it finds must have
        // come through the backend.
        ExpectValues(*Open(), c, "after reopening");
    }
}

TEST_P(KeyValueStoreTest, UnsavedChangesAreNotStored) {
    ASSERT_TRUE(m_folder.Ok());
    auto store = Open();
    store->SetInt("saved", 1);
    ASSERT_TRUE(store->Save());
    store->SetInt("unsaved", 2);

    // Unsaved changes are checked in two ways: a new store does not see them, and Load on the same
    // store drops them in favour of the saved values.
    EXPECT_FALSE(Open()->HasKey("unsaved"));
    store->Load();
    EXPECT_FALSE(store->HasKey("unsaved"));
    EXPECT_EQ(store->GetInt("saved"), 1);
}

TEST_P(KeyValueStoreTest, DefaultsWhenNothingIsStored) {
    ASSERT_TRUE(m_folder.Ok());
    // Created before the store is opened, so that a message logged while opening would be caught
    // too. Finding no saved data is an ordinary first start and must log nothing.
    LogCapture log;
    auto store = Open();
    EXPECT_TRUE(store->Contents().empty());
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, KeyValueStoreTest,
                         ::testing::Values(BackendKind::Memory, BackendKind::File), [](const auto& info) {
                             // The returned text becomes part of the test's name, where GoogleTest
                             // accepts only letters, digits and underscores.
                             return info.param == BackendKind::Memory ? "Memory" : "File";
                         });

// The backend starts with coins = 10 and refuses one write. After that the store still holds 30
// while the backend holds 10, so a second Save can write 30 without the value being set again.
TEST(KeyValueStore, FailedSaveKeepsValuesForTheNextTry) {
    LogCapture log;
    MemoryStoreBackend backend({{"coins", 10}});
    KeyValueStore store(backend);
    store.SetInt("coins", 30);
    backend.FailNextWrite();

    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(store.GetInt("coins"), 30);
    EXPECT_EQ(std::get<int>(backend.Stored().at("coins")), 10);

    EXPECT_TRUE(store.Save());
    EXPECT_EQ(std::get<int>(backend.Stored().at("coins")), 30);
    // One write is counted after two calls to Save: the refused attempt does not count.
    EXPECT_EQ(backend.WriteCount(), 1);
}

} // namespace
} // namespace platform
