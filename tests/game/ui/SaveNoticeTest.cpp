// Trouble with the saves is shown to the player once, in his language, over any screen.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/store/SqliteStore.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/SaveNotice.h"
#include "tests/game/state/StateFixture.h"

namespace sk::test {
namespace {

namespace fs = std::filesystem;

class SaveNoticeTest : public StateTest {
protected:
    void TearDown() override {
        StateTest::TearDown();
        fs::remove_all(dir);
    }
    // A save folder whose file is not a save at all: it is moved aside at open.
    void OpenDamagedSave(int language) {
        fs::create_directories(dir);
        std::ofstream(dir / "saves.db") << std::string(4096, 'x');
        auto store = std::make_unique<SqliteStore>(dir.string());
        store->SetInt("localized", 1);
        store->SetInt("language", language);
        engine->SetStore(std::move(store));
    }
    fs::path dir = fs::temp_directory_path() / ("skorvell_notice_" + std::to_string(::getpid()));
};

TEST_F(SaveNoticeTest, ShownOnceInThePlayersLanguageThenGone) {
    for (int language : {0, 1, 6}) {
        SCOPED_TRACE(language);
        fs::remove_all(dir);
        NewEngine();
        OpenDamagedSave(language);
        CommonScript& cmn = BootAndStart();
        auto* notice = cmn.gameObject().GetComponent<SaveNotice>();
        ASSERT_NE(notice, nullptr);
        Step();
        const std::string text = LocalizationManager::i().GetText("SAVE_MOVED_ASIDE");
        EXPECT_EQ(notice->shownText(), text);
        EXPECT_NE(text.find(language == 1   ? "Spielstand"
                            : language == 6 ? "сохранение"
                                            : "saved"),
                  std::string::npos)
            << text;
        // Over the live root: the notice's canvas draws above everything.
        StepSeconds(SaveNotice::kFade + SaveNotice::kShown + SaveNotice::kFade + 0.1);
        EXPECT_EQ(notice->shownText(), "");
    }
}

TEST_F(SaveNoticeTest, EveryKindHasItsTextInEveryLanguage) {
    using N = KeyValueStore::Notice;
    CommonScript& cmn = Boot();
    for (int language = 0; language < 7; ++language) {
        cmn.SetLanguage(language);
        for (N n : {N::MovedAside, N::ReadOnly, N::MemoryOnly, N::WriteFailed, N::RowsSkipped}) {
            const std::string text = LocalizationManager::i().GetText(SaveNotice::TextKey(n));
            EXPECT_FALSE(text.empty());
            EXPECT_NE(text, SaveNotice::TextKey(n)) << "language " << language;
        }
    }
}

}  // namespace
}  // namespace sk::test
