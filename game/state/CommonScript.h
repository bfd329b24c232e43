// The game state controller: the long-lived object "Common" of the main scene. It holds
// everything that outlives a screen or a match (settings of the next match, profile and
// roster, cup table, money, boosts, bonus flags, inventory, sound switches) and switches
// between the two roots, the menu and the match.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/services/Clock.h"
#include "engine/ui/Image.h"
#include "game/state/CupData.h"
#include "game/state/CustomizeItem.h"
#include "game/state/MenuRootHooks.h"
#include "game/state/PlayerData.h"
#include "game/ui/BetterCG.h"

namespace sk {

class GameController;
class MenuController;

class CommonScript : public Component {
public:
    // Game types. The tutorial runs as a quick match: GAME_TUTORIAL shares the league's value
    // and nothing branches on it.
    static constexpr int GAME_CAREER = 0;
    static constexpr int GAME_QUICK = 1;
    static constexpr int GAME_TRAINING = 2;
    static constexpr int GAME_TUTORIAL = 3;
    static constexpr int GAME_ZORUDA = 3;

    static constexpr int DIFFICULTY_EASY = 0;
    static constexpr int DIFFICULTY_MEDIUM = 1;
    static constexpr int DIFFICULTY_HARD = 2;

    static constexpr int TRAINING_ACCURACY = 0;
    static constexpr int TRAINING_POWER = 1;
    static constexpr int TRAINING_ENDURANCE = 2;
    static constexpr int TRAINING_SPEED = 3;

    static constexpr int SHOP_ACCURACY_ID = 0;
    static constexpr int SHOP_POWER_ID = 1;
    static constexpr int SHOP_ENDURANCE_ID = 2;
    static constexpr int SHOP_SPEED_ID = 3;

    // Indices of the bonus flags in deals.
    static constexpr int DOUBLE_REWARD = 0;
    static constexpr int SPONSORSHIP = 1;
    static constexpr int VIP_COACH = 2;
    static constexpr int QP_BONUS = 3;
    static constexpr int REDUCED_TIMER = 4;
    static constexpr int ENERGY_SOAK = 5;
    static constexpr int SPECIAL_OFFER = 6;
    static constexpr int DEALS_COUNT = 7;

    // Local reminder identifiers.
    static constexpr int NOTIF_SPIN = 0;
    static constexpr int NOTIF_REWARD = 1;
    static constexpr int NOTIF_MATCH = 2;

    // Body-texture mask regions: shirt, cap, sweat band, shoes, shorts, socks, skin.
    static constexpr int MASK_TRICKO = 0;
    static constexpr int MASK_CIAPKA = 1;
    static constexpr int MASK_POTITKA = 2;
    static constexpr int MASK_TOPANKY = 3;
    static constexpr int MASK_GATE = 4;
    static constexpr int MASK_PONOZKY = 5;
    static constexpr int MASK_SKIN = 6;

    static constexpr int ROSTER_SIZE = 26;
    static constexpr int CUP_COUNT = 16;
    static constexpr int RACKET_MODELS = 7;
    static constexpr int OUTFIT_ITEMS = 14;

    // Surface label keys and analytics labels by activeCourt.
    static constexpr std::array<const char*, 4> surfaceTitle = {"SURF_HARD", "SURF_CLAY",
                                                                "SURF_GRASS", "SURF_HARD"};
    static constexpr std::array<const char*, 4> surfaceAnalTitle = {"SURF_HARD", "SURF_CLAY",
                                                                    "SURF_GRASS", "SURF_CONCRETE"};

    // The controller of the running game: remembered at the end of start-up, otherwise
    // found on the object named "Common". nullptr when the main scene is not loaded.
    static CommonScript* i();

    // Class-wide sound switches of the running game (initially all on).
    static bool& music();
    static bool& sounds();
    static bool& menuSounds();

    // Match settings.
    int activeCourt = 0;
    int activeCup = -1;
    int enemyID = 0;
    int gameType = GAME_CAREER;
    int difficulty = DIFFICULTY_MEDIUM;
    int sets = 1;
    int games = 1;
    std::array<float, 3> difficultyCoef{1.0f, 1.5f, 2.0f};
    std::array<float, 3> gamesCoef{1.0f, 3.0f, 5.0f};
    std::array<float, 3> setsCoef{1.0f, 3.0f, 5.0f};
    bool training = false;
    int trainingType = TRAINING_ACCURACY;
    // Screen the menu opens with when it is next created: 0 main menu, 1 career,
    // 5 character creation, 13 daily reward, 15 league.
    int startMode = 0;
    int quickBonus = 0;
    int language = 0;
    // A finger touches the screen or the primary button is held this frame.
    bool isInput = false;

    // Profile and roster.
    PlayerData player;
    std::vector<PlayerData> uniquePlayers;
    std::vector<int> rosterID;

    // Cup table.
    std::array<CupData, CUP_COUNT> cupData;

    // Economy.
    int playerMoney = 0;
    std::array<bool, DEALS_COUNT> deals{};
    int activeBoost = 0;
    int activeBoostType = 0;
    int bigBottle = 0;
    std::array<int, 5> trainingCost{250, 2500, 15000, 25000, 50000};

    // Racket parts: ownership 0 not owned, 1 owned, 2 owned and in use.
    std::array<int, RACKET_MODELS> playerFrames{2, 0, 0, 0, 0, 0, 0};
    std::array<int, RACKET_MODELS> playerGrips{2, 0, 0, 0, 0, 0, 0};
    std::array<int, RACKET_MODELS> playerStrings{2, 0, 0, 0, 0, 0, 0};
    std::array<int, RACKET_MODELS> playerDampeners{2, 0, 0, 0, 0, 0, 0};
    int frameSelected = 0;
    int gripSelected = 0;
    int stringsSelected = 0;
    int dampenerSelected = 0;
    std::array<int, RACKET_MODELS> framePrice{};
    std::array<int, RACKET_MODELS> gripPrice{};
    std::array<int, RACKET_MODELS> stringsPrice{};
    std::array<int, RACKET_MODELS> dampenerPrice{};
    using PartNames = std::array<std::string, RACKET_MODELS>;
    using PartStats = std::array<std::array<int, 4>, RACKET_MODELS>;
    // From the racket part catalogue (resources/config/RacketParts.txt), set at start-up.
    static PartNames strFrameType, strGripType, strStringsType, strDampenerType;
    static PartStats frameStats, gripStats, stringsStats, dampenerStats;

    // Outfits: ownership 1 owned, 0 not owned.
    using OutfitArray = std::array<int, OUTFIT_ITEMS>;
    static constexpr OutfitArray INITIAL_OUTFITS{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
    OutfitArray caps = INITIAL_OUTFITS;
    OutfitArray shirts = INITIAL_OUTFITS;
    OutfitArray shorts = INITIAL_OUTFITS;
    OutfitArray shoes = INITIAL_OUTFITS;
    int capSelected = 0;
    int shirtSelected = 0;
    int shortsSelected = 0;
    int shoesSelected = 0;
    std::array<CustomizeItem, OUTFIT_ITEMS> customizeData;
    // Palettes of the scene; items 0..9 take shirtColors[i].
    std::vector<glm::vec4> shirtColors, capColors, skinColors;

    // Sound: element 0 plays music, element 1 one-shot effects.
    std::vector<Ref<AudioSource>> audioSource;
    std::shared_ptr<AudioClip> menuMusic;
    std::shared_ptr<AudioClip> sndClick;
    // The loading overlay the roots fade when switching, and its content (label and ball).
    Ref<BetterCG> loadingForeground;
    Ref<BetterCG> loadingContent;
    // Perfect-run badges by language index (result screen).
    std::vector<std::shared_ptr<Sprite>> perfect_tournament_icons;

    // Analytics default parameters ("version").
    std::map<std::string, std::string> analyticsDefaults;
    int sessionCounter = 0;

    // Roots. The typed accessors are templates so that only their callers need the root's
    // header: CommonScript::i()->gameController() in match code.
    GameObject* gameRoot() const { return gameRoot_.get(); }
    GameObject* menuRoot() const { return menuRoot_.get(); }
    template <class T = GameController>
    T* gameController() const {
        GameObject* g = gameRoot_.get();
        return g ? g->GetComponent<T>() : nullptr;
    }
    template <class T = MenuController>
    T* menuController() const {
        GameObject* g = menuRoot_.get();
        return g ? g->GetComponent<T>() : nullptr;
    }
    MenuRootHooks* menuHooks() const;

    // Lifecycle: start-up (Awake), opening the first root (Start), the touch flag (Update).
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Root switching.
    void LoadMenu(int mode);
    void LoadMenu();
    void LoadGame();
    void RetryGame();
    // Creates the court model; the caller owns the object. nullptr when it is missing.
    GameObject* LoadCourt(int courtID);

    // Sound.
    void playMusic();
    void StopMusic();
    void playSound(const std::shared_ptr<AudioClip>& clip, float volume);
    void playSound(const std::shared_ptr<AudioClip>& clip, float pitch, float volume);

    bool GetBool(const std::string& name) const;
    void SaveBool(const std::string& name, bool value);
    void SetLanguage(int lang);
    bool isVideoReady() const { return false; }

    // Profile, roster and statistics.
    void InitPlayers();
    void InitPlayerProfile();
    void SavePlayerProfile();
    void LoadPlayerProfile();
    void CreateRandomRoster();
    void AddStatistic(const std::string& statName);
    void AddValueStatistic(const std::string& statName, int value);
    int GetRacketStat(int stat, int frame, int grip, int strings, int dampener) const;
    int GetRacketStat(int stat) const;

    // Cup table.
    void InitCupData();
    void SaveCupData();
    void LoadCupData();
    void UnlockAllCups();
    int GetLockedCupTier() const;
    int GetWonCupsCount() const;
    int GetWinBonus() const;
    int ApplyWinBonus(int amount) const;

    // Economy, boosts, bonus flags, dates. Money and statistics stop at the int range
    // instead of wrapping. Each of these is one event of the store (KeyValueStore::
    // Transaction): a caller that changes more keys for the same event opens one around all.
    static int SaturatingAdd(int value, long long delta);
    void EarnMoney(int amount);
    void SpentMoney(int amount);
    static std::string GetMoneyString(int _value);
    int GetQuickPlayReward(bool win) const;
    int GetZorudaEntryPrice() const;
    void SaveBoost();
    void LoadBoost();
    void ActivateBigBottle();
    void ActivateSmallBottle() {}
    void AddEnergySoakBottle() {}
    void AddOfferBottle() {}
    void InitDeals();
    void LoadDeals();
    void SaveDeals();
    // Stored key of bonus flag i.
    static std::string DealKey(int i);
    void SaveDateTime(const std::string& name, const DateTime& value);
    DateTime LoadDateTime(const std::string& name) const;

    // Racket and outfit inventory, version migration.
    void FillRacketPrices();
    void SaveRacketData();
    void LoadRacketData();
    void InitCustomizeData();
    void SaveCustomizeData();
    void LoadCustomizeData();
    int GetCurrentVersion() const;
    int GetLastVersion() const;
    void SetLastVersion();
    void MigrateFromLastVersion();

    // Reminders and analytics.
    void ScheduleNotification(int _id, const DateTime& _date, const std::string& _text,
                              const std::string& _callback);
    void CancelNotification(int id);
    void SendNotification(int id, std::int64_t delaySeconds, const std::string& message) {
        (void)id;
        (void)delaySeconds;
        (void)message;
    }
    // When a reminder asked for at date is delivered.
    static DateTime NotificationDeliveryTime(int id, const DateTime& date);
    static void CustomAnal(const std::string& _name,
                           const std::map<std::string, std::string>& _param = {});
    static void LogAnal(const std::string& _name,
                        const std::map<std::string, std::string>& _param = {});
    void InitCrossPromo();

    // The court the menu and the next match use by default on that date.
    static int DefaultCourtFor(const DateTime& now);
    // Language index for a device language name; the loading scene also knows Russian.
    static int LanguageFromDevice(const std::string& languageName, bool withRussian);

private:
    void RememberInstance();
    void CollectAudioSources();
    GameObject* CreateRoot(const Template*& cache, const char* path);

    Ref<GameObject> gameRoot_;
    Ref<GameObject> menuRoot_;
    const Template* menuTemplate_ = nullptr;
    const Template* gameTemplate_ = nullptr;
};

}  // namespace sk
