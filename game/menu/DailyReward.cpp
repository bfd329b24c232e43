// The reward calendar's tiles and what each day's value grants.
#include "game/menu/DailyReward.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"
#include "game/menu/DailyRewardItem.h"
#include "game/menu/LuckyWheel.h"
#include "game/menu/MenuController.h"
#include "game/state/CommonScript.h"
#include "game/ui/kit/Screens.h"

namespace sk {

namespace {

// A part the player owns already is paid at its shop price instead.
void GrantPart(CommonScript& cmn, std::array<int, CommonScript::RACKET_MODELS>& owned,
               const std::array<int, CommonScript::RACKET_MODELS>& price, int model) {
    // Nothing checks the index, so model must lie within 0 to RACKET_MODELS - 1. The owned and
    // price arrays must be for the same kind of part.
    const auto m = static_cast<std::size_t>(model);
    if (owned[m] != 0)
        cmn.EarnMoney(price[m]);
    else
        owned[m] = 1;
}

}  // namespace

const ScreenBinding<DailyReward> DailyReward::kBinding{
    Field("grid", &DailyReward::grid),
    Field("btnClose", &DailyReward::btnClose).Optional(),
    Op("BackClicked", &DailyReward::menu, &MenuController::BackClicked),
};

namespace {
const ScreenClass<DailyReward> kDailyRewardClass{"DailyReward"};
}  // namespace

MenuController* DailyReward::menu() const {
    return MenuController::i();
}

// The close control copies the state of the menu's back button each frame. With no menu or no back
// button it is hidden.
void DailyReward::Update() {
    const MenuController* m = MenuController::i();
    const bool back = m && m->btnBack && m->btnBack->activeSelf();
    if (GameObject* close = btnClose.get(); close && close->activeSelf() != back)
        close->SetActive(back);
}

// With actualReward 3, tiles 0 to 2 are claimed, tile 3 is today's and tile 4 onwards come later.
int DailyReward::TileStatus(int id, int actualReward) {
    if (id < actualReward) return DailyRewardItem::STATUS_CLAIMED;
    if (id == actualReward) return DailyRewardItem::STATUS_TODAY;
    return DailyRewardItem::STATUS_LATER;
}

// The make names stay in English while the part words are translated. The Sonic prize takes three
// lines, with the plus sign on its own.
std::string DailyReward::ValueText(int value) {
    const LocalizationManager& loc = LocalizationManager::i();
    if (value == REWARD_FRAME) return "PRECISION " + loc.GetText("FRAME");
    if (value == REWARD_SONIC)
        return "SONIC " + loc.GetText("STRINGS") + "\n+\nSONIC " + loc.GetText("DAMPENER");
    return CommonScript::GetMoneyString(value);
}

// Hands out the prize and nothing else: the day counter, the claim date and the tile's look are
// left to DailyRewardItem::Claim. Zero or an unknown negative value grants nothing.
void DailyReward::Grant(int value) {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    if (value > 0) {
        cmn->EarnMoney(value);
    } else if (value == REWARD_FRAME) {
        GrantPart(*cmn, cmn->playerFrames, cmn->framePrice, PRECISION_FRAME);
        cmn->SaveRacketData();
    } else if (value == REWARD_SONIC) {
        // The two parts are judged separately: a player who owns the strings but not the dampener
        // gets the strings' price and the dampener. One save then covers both.
        GrantPart(*cmn, cmn->playerStrings, cmn->stringsPrice, SONIC_PARTS);
        GrantPart(*cmn, cmn->playerDampeners, cmn->dampenerPrice, SONIC_PARTS);
        cmn->SaveRacketData();
    }
}

void DailyReward::Awake() {
    LuckyWheel::RegisterValues(engine());
}

void DailyReward::OnEnable() {
    KeyValueStore& store = engine().store();
    // The tiles and their statuses are made on the first opening. Later openings skip this block
    // and refresh the texts and prizes below.
    if (!built_) {
        actualReward = store.GetInt("reward");
        // Valid days run from 0 to 20. Claiming the last one leaves the counter at 21, so the
        // calendar starts again at day 0, and the reset is stored because Claim counts on from the
        // stored value.
        if (actualReward > DAYS - 1) {
            actualReward = 0;
            store.SetInt("reward", 0);
        }
        GameObject* holder = grid.get();
        // A builder set before the first opening is kept; otherwise tiles come from the part file.
        if (!rewardPrefab)
            rewardPrefab = [](GameObject& parent) {
                return &LoadScreen<DailyRewardItem>(parent.engine(), parent, TILE_PART);
            };
        if (holder) {
            for (int id = 0; id < DAYS; ++id) {
                DailyRewardItem* tile = rewardPrefab(*holder);
                // A tile that fails to build is left out, so positions in items need not match
                // days. Code that needs the day must use the tile's id.
                if (!tile) continue;
                tile->transform().localScale = glm::vec3(1.0f);
                tile->id = id;
                tile->dailyReward = this;
                tile->SetStatus(TileStatus(id, actualReward));
                items.emplace_back(tile);
            }
        }
        built_ = true;
    }
    // Texts are set on each opening, so a change of language shows up on tiles already built.
    const LocalizationManager& loc = LocalizationManager::i();
    for (const Ref<DailyRewardItem>& ref : items) {
        DailyRewardItem* tile = ref.get();
        if (!tile) continue;
        // The id counts from 0 and indexes rewardValue, while the label shows it plus one: id 6
        // reads as day 7 and holds the frame.
        const int value = rewardValue[static_cast<std::size_t>(tile->id)];
        if (Label* l = tile->txtDay.get())
            l->SetText(loc.GetText("DAY") + " " + std::to_string(tile->id + 1));
        if (Label* l = tile->txtValue.get()) l->SetText(ValueText(value));
        tile->ShowPrize(value);
    }
}

}  // namespace sk
