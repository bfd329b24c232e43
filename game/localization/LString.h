// The translation keys as named constants. Each value is the key itself, except LANG_ID,
// whose entry holds the code of the language it is written in. A few keys are built at run
// time instead ("INFO_" + a bonus flag name on the deal cards); the table carries those too.
#pragma once

#include <array>

namespace sk {

// Serves as a namespace: every member is static and constexpr, so no object is needed and the keys
// can be used in constant expressions. A constant holds only the key, and the text shown comes
// from the translation table. Changing a value therefore means changing the table's key with it,
// while renaming a member affects only the code that uses it and kAll. Since all names share one
// scope, near twins are kept apart by prefixes and plurals, and picking the wrong one still
// compiles. The comments below point out such pairs.
struct LString {
    // The only constant whose value isn't spelled exactly like its name, so a check that compares
    // the two has to make an exception here. It also comes first in kAll, at index 0.
    static constexpr const char* LANG_ID = "lang_id";
    static constexpr const char* NEW_GAME = "NEW_GAME";
    // MUSIC and SOUNDS are separate entries from MENU_MUSIC, MENU_SOUNDS and GAME_SOUNDS further
    // down, so a new wording for one doesn't reach the others.
    static constexpr const char* MUSIC = "MUSIC";
    static constexpr const char* SOUNDS = "SOUNDS";
    // CONTINUE, RESUME and TAP_TO_CONTINUE are three entries. Rewording one in the table leaves
    // the other two as they were.
    static constexpr const char* CONTINUE = "CONTINUE";
    static constexpr const char* MAIN_MENU = "MAIN_MENU";
    static constexpr const char* RETRY = "RETRY";
    static constexpr const char* BUY = "BUY";
    static constexpr const char* PLAY = "PLAY";
    // The spelling is part of the key. Tidying it here alone would make the lookup miss its entry.
    static constexpr const char* NO_ENOUGH_MONEY = "NO_ENOUGH_MONEY";
    static constexpr const char* INSTRUCTIONS = "INSTRUCTIONS";
    // The final is declared before the semi-final, and kAll keeps that order, so positions in the
    // list must not be read as the order of the rounds.
    static constexpr const char* ROUND_QUARTER_FINAL = "ROUND_QUARTER_FINAL";
    static constexpr const char* ROUND_FINAL = "ROUND_FINAL";
    static constexpr const char* ROUND_SEMI_FINAL = "ROUND_SEMI_FINAL";
    // The four skills are POWER, ACCURACY, ENDURANCE and SPEED, but POINTS and NAME stand between
    // the first two. Their places in kAll are 14, 17, 18 and 19, so they can't be walked as one
    // run.
    static constexpr const char* POWER = "POWER";
    static constexpr const char* POINTS = "POINTS";
    static constexpr const char* NAME = "NAME";
    static constexpr const char* ACCURACY = "ACCURACY";
    static constexpr const char* ENDURANCE = "ENDURANCE";
    static constexpr const char* SPEED = "SPEED";
    static constexpr const char* TRAINING = "TRAINING";
    static constexpr const char* TRAIN = "TRAIN";
    static constexpr const char* GAIN = "GAIN";
    static constexpr const char* COST = "COST";
    static constexpr const char* ENHANCE_SKILL = "ENHANCE_SKILL";
    static constexpr const char* HIT_ALL_GREEN_BOXES = "HIT_ALL_GREEN_BOXES";
    static constexpr const char* DONE = "DONE";
    // One letter away from TRAININGS_COMPLETED, which belongs to the statistics. Both compile
    // anywhere, so check the S.
    static constexpr const char* TRAINING_COMPLETED = "TRAINING_COMPLETED";
    static constexpr const char* NEXT = "NEXT";
    // Numbered from 1 to 4. Code that builds such a key from a zero-based index has to add one,
    // since there is no TRAINING_0.
    static constexpr const char* TRAINING_1 = "TRAINING_1";
    static constexpr const char* TRAINING_2 = "TRAINING_2";
    static constexpr const char* TRAINING_3 = "TRAINING_3";
    static constexpr const char* TRAINING_4 = "TRAINING_4";
    // The four parts of a racket, one after another: FRAME, STRINGS, GRIP and DAMPENER stand at 33
    // to 36 in kAll.
    static constexpr const char* FRAME = "FRAME";
    static constexpr const char* STRINGS = "STRINGS";
    static constexpr const char* GRIP = "GRIP";
    static constexpr const char* DAMPENER = "DAMPENER";
    static constexpr const char* LEADERBOARDS = "LEADERBOARDS";
    static constexpr const char* STATISTICS = "STATISTICS";
    static constexpr const char* RANK = "RANK";
    static constexpr const char* MOVE = "MOVE";
    // The heading of the first of three parallel blocks. Its name breaks the pattern: the rows
    // below begin with TOTAL_, yet the heading isn't TOTAL_STATS, so it can't be formed from the
    // prefix.
    static constexpr const char* OVERALL_STATS = "OVERALL_STATS";
    // The TOTAL_, CAREER_ and QUICKPLAY_ blocks each have the same nine endings in the same order,
    // from MATCHES_PLAYED to ACES. With one heading per block, matching rows lie ten apart in
    // kAll: matches played is at 42, 52 and 62. A row added to one block alone would break that
    // spacing.
    static constexpr const char* TOTAL_MATCHES_PLAYED = "TOTAL_MATCHES_PLAYED";
    static constexpr const char* TOTAL_MATCHES_WON = "TOTAL_MATCHES_WON";
    static constexpr const char* TOTAL_SETS_PLAYED = "TOTAL_SETS_PLAYED";
    static constexpr const char* TOTAL_SETS_WON = "TOTAL_SETS_WON";
    static constexpr const char* TOTAL_GAMES_PLAYED = "TOTAL_GAMES_PLAYED";
    static constexpr const char* TOTAL_GAMES_WON = "TOTAL_GAMES_WON";
    static constexpr const char* TOTAL_BREAK_POINTS_PLAYED = "TOTAL_BREAK_POINTS_PLAYED";
    static constexpr const char* TOTAL_BREAK_POINTS_WON = "TOTAL_BREAK_POINTS_WON";
    static constexpr const char* TOTAL_ACES = "TOTAL_ACES";
    // Here the heading does share the prefix of its rows, as it does for QUICKPLAY_STATS, so
    // CAREER_ plus an ending reaches all ten keys of the block.
    static constexpr const char* CAREER_STATS = "CAREER_STATS";
    static constexpr const char* CAREER_MATCHES_PLAYED = "CAREER_MATCHES_PLAYED";
    static constexpr const char* CAREER_MATCHES_WON = "CAREER_MATCHES_WON";
    static constexpr const char* CAREER_SETS_PLAYED = "CAREER_SETS_PLAYED";
    static constexpr const char* CAREER_SETS_WON = "CAREER_SETS_WON";
    static constexpr const char* CAREER_GAMES_PLAYED = "CAREER_GAMES_PLAYED";
    static constexpr const char* CAREER_GAMES_WON = "CAREER_GAMES_WON";
    static constexpr const char* CAREER_BREAK_POINTS_PLAYED = "CAREER_BREAK_POINTS_PLAYED";
    static constexpr const char* CAREER_BREAK_POINTS_WON = "CAREER_BREAK_POINTS_WON";
    static constexpr const char* CAREER_ACES = "CAREER_ACES";
    // QUICKPLAY is one word in this block and in the bonus keys, but the separate key QUICK_PLAY
    // has an underscore. A prefix taken from that one would find none of these rows.
    static constexpr const char* QUICKPLAY_STATS = "QUICKPLAY_STATS";
    static constexpr const char* QUICKPLAY_MATCHES_PLAYED = "QUICKPLAY_MATCHES_PLAYED";
    static constexpr const char* QUICKPLAY_MATCHES_WON = "QUICKPLAY_MATCHES_WON";
    static constexpr const char* QUICKPLAY_SETS_PLAYED = "QUICKPLAY_SETS_PLAYED";
    static constexpr const char* QUICKPLAY_SETS_WON = "QUICKPLAY_SETS_WON";
    static constexpr const char* QUICKPLAY_GAMES_PLAYED = "QUICKPLAY_GAMES_PLAYED";
    static constexpr const char* QUICKPLAY_GAMES_WON = "QUICKPLAY_GAMES_WON";
    static constexpr const char* QUICKPLAY_BREAK_POINTS_PLAYED = "QUICKPLAY_BREAK_POINTS_PLAYED";
    static constexpr const char* QUICKPLAY_BREAK_POINTS_WON = "QUICKPLAY_BREAK_POINTS_WON";
    static constexpr const char* QUICKPLAY_ACES = "QUICKPLAY_ACES";
    // Singular in the heading, plural in the five rows that follow it.
    static constexpr const char* TRAINING_STATS = "TRAINING_STATS";
    static constexpr const char* TRAININGS_COMPLETED = "TRAININGS_COMPLETED";
    // The order here is accuracy, power, endurance, speed, whereas the skill names above start
    // with POWER. Pair a skill with its counter by name and not by position.
    static constexpr const char* ACCURACY_TRAININGS_COMPLETED = "ACCURACY_TRAININGS_COMPLETED";
    static constexpr const char* POWER_TRAININGS_COMPLETED = "POWER_TRAININGS_COMPLETED";
    static constexpr const char* ENDURANCE_TRAININGS_COMPLETED = "ENDURANCE_TRAININGS_COMPLETED";
    static constexpr const char* SPEED_TRAININGS_COMPLETED = "SPEED_TRAININGS_COMPLETED";
    // The nine rows after this heading share no prefix, so each has to be named in full.
    static constexpr const char* GAMES_STATS = "GAMES_STATS";
    static constexpr const char* TOTAL_MONEY_EARNED = "TOTAL_MONEY_EARNED";
    static constexpr const char* TOTAL_MONEY_SPENT = "TOTAL_MONEY_SPENT";
    // Four counters with the same ending, one for each kind of clothing: caps, shirts, shorts and
    // sneakers.
    static constexpr const char* CAPS_BOUGHT = "CAPS_BOUGHT";
    static constexpr const char* SHIRTS_BOUGHT = "SHIRTS_BOUGHT";
    static constexpr const char* SHORTS_BOUGHT = "SHORTS_BOUGHT";
    static constexpr const char* SNEAKERS_BOUGHT = "SNEAKERS_BOUGHT";
    static constexpr const char* SLAM_SETS_UNLOCKED = "SLAM_SETS_UNLOCKED";
    // Spelled with PRICES, while WHEEL_PRIZE_WON near the end has PRIZE. They are two different
    // keys, and each spelling has to match its entry in the table.
    static constexpr const char* LUCKY_WHEEL_PRICES_WON = "LUCKY_WHEEL_PRICES_WON";
    // The plural counter for the statistics; DAILY_REWARD and DAILY_REWARD_INFO are separate keys.
    static constexpr const char* DAILY_REWARDS_RECEIVED = "DAILY_REWARDS_RECEIVED";
    static constexpr const char* BONUS = "BONUS";
    // EDIT and CREATE are the bare words. The two keys after them add _CHARACTER, and PLAYER_EDIT
    // is yet another entry with the words the other way round.
    static constexpr const char* EDIT = "EDIT";
    static constexpr const char* CREATE = "CREATE";
    static constexpr const char* EDIT_CHARACTER = "EDIT_CHARACTER";
    static constexpr const char* CREATE_CHARACTER = "CREATE_CHARACTER";
    static constexpr const char* LOCAL_CUP = "LOCAL_CUP";
    static constexpr const char* GRAND_SLAM = "GRAND_SLAM";
    static constexpr const char* FRIENDLY_MATCH = "FRIENDLY_MATCH";
    // The numbered rounds run from 1 to 3 without a gap. The later rounds have names instead of
    // numbers and are declared near the top, so counting on to ROUND_4 finds nothing.
    static constexpr const char* ROUND_1 = "ROUND_1";
    static constexpr const char* ROUND_2 = "ROUND_2";
    static constexpr const char* ROUND_3 = "ROUND_3";
    static constexpr const char* QUICK_PLAY = "QUICK_PLAY";
    static constexpr const char* CUSTOMIZE = "CUSTOMIZE";
    // The bare key stands beside LUCKY_WHEEL_1 and LUCKY_WHEEL_2, so a search by this prefix also
    // returns those two and LUCKY_WHEEL_PRICES_WON.
    static constexpr const char* LUCKY_WHEEL = "LUCKY_WHEEL";
    static constexpr const char* SPIN = "SPIN";
    static constexpr const char* MENU_MUSIC = "MENU_MUSIC";
    // The _SETTINGS ending marks a companion entry. MENU_MUSIC, SOUNDS, LANGUAGE and MENU_SOUNDS
    // have one, but MUSIC and GAME_SOUNDS don't, so the ending can't be added to just any key.
    static constexpr const char* MENU_MUSIC_SETTINGS = "MENU_MUSIC_SETTINGS";
    static constexpr const char* SOUNDS_SETTINGS = "SOUNDS_SETTINGS";
    static constexpr const char* LANGUAGE_SETTINGS = "LANGUAGE_SETTINGS";
    static constexpr const char* PLAYER_EDIT = "PLAYER_EDIT";
    static constexpr const char* CHANGE_YOUR_CHARACTER = "CHANGE_YOUR_CHARACTER";
    static constexpr const char* CREDITS = "CREDITS";
    static constexpr const char* GENERAL = "GENERAL";
    static constexpr const char* ABOUT_US = "ABOUT_US";
    static constexpr const char* CHOOSE_OPPONENT = "CHOOSE_OPPONENT";
    // Singular and plural are separate keys, here GAMES and SETS against GAME and SET. The caller
    // has to choose by the number it shows.
    static constexpr const char* GAMES = "GAMES";
    static constexpr const char* SETS = "SETS";
    static constexpr const char* WIN_ALL_MATCHES = "WIN_ALL_MATCHES";
    static constexpr const char* COIN_TOSS = "COIN_TOSS";
    static constexpr const char* CHOOSE_SIDE = "CHOOSE_SIDE";
    static constexpr const char* HEADS = "HEADS";
    static constexpr const char* TAILS = "TAILS";
    // SERVING and RECEIVING are the short forms; YOU_ARE_SERVING and YOU_ARE_RECEIVING are entries
    // of their own and aren't put together from these.
    static constexpr const char* SERVING = "SERVING";
    static constexpr const char* RECEIVING = "RECEIVING";
    static constexpr const char* PAUSE = "PAUSE";
    static constexpr const char* FORFEIT = "FORFEIT";
    // Singular, unlike the statistics rows that end in MATCHES_WON. SLAM_WON and CUP_WON follow
    // the same pattern for the other two events.
    static constexpr const char* MATCH_WON = "MATCH_WON";
    static constexpr const char* MATCH_LOST = "MATCH_LOST";
    static constexpr const char* MONEY_WON = "MONEY_WON";
    static constexpr const char* SCORE_GAINED = "SCORE_GAINED";
    static constexpr const char* CHOOSE_AVATAR = "CHOOSE_AVATAR";
    static constexpr const char* FIRST_NAME = "FIRST_NAME";
    static constexpr const char* LAST_NAME = "LAST_NAME";
    static constexpr const char* SLAM_ENDED = "SLAM_ENDED";
    static constexpr const char* SLAM_WON = "SLAM_WON";
    static constexpr const char* CLAIM = "CLAIM";
    static constexpr const char* CONGRATULATION = "CONGRATULATION";
    static constexpr const char* USE = "USE";
    static constexpr const char* USING = "USING";
    // Differs from WIN_SLAM_UNLOCK only by the KIT in the middle, and the cup has a single key,
    // WIN_CUP_UNLOCK, with no kit form.
    static constexpr const char* WIN_SLAM_KIT_UNLOCK = "WIN_SLAM_KIT_UNLOCK";
    static constexpr const char* WIN_SLAM_UNLOCK = "WIN_SLAM_UNLOCK";
    static constexpr const char* WIN_CUP_UNLOCK = "WIN_CUP_UNLOCK";
    // PERFECT, PERFECT_RUN and PERFECT_RUN_1 are three keys, each the beginning of the next.
    // Compare whole strings, since a prefix test would mix them up.
    static constexpr const char* PERFECT = "PERFECT";
    static constexpr const char* YOU_ARE_SERVING = "YOU_ARE_SERVING";
    static constexpr const char* YOU_ARE_RECEIVING = "YOU_ARE_RECEIVING";
    static constexpr const char* SHOP = "SHOP";
    static constexpr const char* RESUME = "RESUME";
    static constexpr const char* SETTINGS = "SETTINGS";
    static constexpr const char* CAREER = "CAREER";
    static constexpr const char* QUICK_MATCH = "QUICK_MATCH";
    static constexpr const char* COMPLETED = "COMPLETED";
    static constexpr const char* LANGUAGE = "LANGUAGE";
    static constexpr const char* TRY_AGAIN = "TRY_AGAIN";
    static constexpr const char* DIFFICULTY = "DIFFICULTY";
    // The three levels follow one another from easiest to hardest, at 151 to 153 in kAll.
    static constexpr const char* EASY = "EASY";
    static constexpr const char* MEDIUM = "MEDIUM";
    static constexpr const char* HARD = "HARD";
    static constexpr const char* SURFACE = "SURFACE";
    static constexpr const char* SURF_CLAY = "SURF_CLAY";
    static constexpr const char* SURF_GRASS = "SURF_GRASS";
    // The SURF_ prefix is needed here: HARD is already taken by the difficulty above, and two
    // members of one struct can't share a name.
    static constexpr const char* SURF_HARD = "SURF_HARD";
    static constexpr const char* TAP_TO_CONTINUE = "TAP_TO_CONTINUE";
    // The second number doesn't run equally far in each group: groups 2, 3 and 4 have two entries,
    // group 5 has three, and groups 1, 6, 7 and 8 have one, thirteen in all. A loop over them
    // needs a count per group.
    static constexpr const char* OB_1_1 = "OB_1_1";
    static constexpr const char* OB_2_1 = "OB_2_1";
    static constexpr const char* OB_2_2 = "OB_2_2";
    static constexpr const char* OB_3_1 = "OB_3_1";
    static constexpr const char* OB_3_2 = "OB_3_2";
    static constexpr const char* OB_4_1 = "OB_4_1";
    static constexpr const char* OB_4_2 = "OB_4_2";
    static constexpr const char* OB_5_1 = "OB_5_1";
    static constexpr const char* OB_5_2 = "OB_5_2";
    static constexpr const char* OB_5_3 = "OB_5_3";
    static constexpr const char* OB_6_1 = "OB_6_1";
    static constexpr const char* OB_7_1 = "OB_7_1";
    static constexpr const char* OB_8_1 = "OB_8_1";
    // The codes after the prefix differ in length, AUS having three letters and the others two, so
    // don't cut them out at a fixed width.
    static constexpr const char* LOCATION_AUS = "LOCATION_AUS";
    static constexpr const char* LOCATION_GB = "LOCATION_GB";
    static constexpr const char* LOCATION_FR = "LOCATION_FR";
    static constexpr const char* LOCATION_US = "LOCATION_US";
    // Six numbered steps starting at 1. TUTORIAL_FIRST_POINT has the same prefix but no number, so
    // code that reads a number after the prefix has to leave it out.
    static constexpr const char* TUTORIAL_1 = "TUTORIAL_1";
    static constexpr const char* TUTORIAL_2 = "TUTORIAL_2";
    static constexpr const char* TUTORIAL_3 = "TUTORIAL_3";
    static constexpr const char* TUTORIAL_4 = "TUTORIAL_4";
    static constexpr const char* TUTORIAL_5 = "TUTORIAL_5";
    static constexpr const char* TUTORIAL_6 = "TUTORIAL_6";
    static constexpr const char* TUTORIAL_FIRST_POINT = "TUTORIAL_FIRST_POINT";
    static constexpr const char* ENTRY = "ENTRY";
    static constexpr const char* PRIZE = "PRIZE";
    static constexpr const char* LOSE_REWARDS = "LOSE_REWARDS";
    static constexpr const char* ARE_YOU_SURE = "ARE_YOU_SURE";
    // The singular; DAYS is a separate key, declared with the other units of time.
    static constexpr const char* DAY = "DAY";
    static constexpr const char* PERFECT_RUN = "PERFECT_RUN";
    static constexpr const char* YOU_ENDED_IN = "YOU_ENDED_IN";
    static constexpr const char* SLAM_KITS = "SLAM_KITS";
    static constexpr const char* POINT = "POINT";
    static constexpr const char* GAME = "GAME";
    static constexpr const char* SET = "SET";
    // The Windows headers define OUT as an empty macro. If they are included before this one, the
    // name vanishes from the declaration and it no longer compiles.
    static constexpr const char* OUT = "OUT";
    static constexpr const char* FAULT = "FAULT";
    static constexpr const char* PRIVACY_POLICY = "PRIVACY_POLICY";
    // Sixteen plain words in a row, from BASIC to SMART. They carry no common prefix, so nothing
    // in a key tells which group it belongs to.
    static constexpr const char* BASIC = "BASIC";
    static constexpr const char* LIGHT = "LIGHT";
    static constexpr const char* HEAVY = "HEAVY";
    static constexpr const char* PRECISION = "PRECISION";
    static constexpr const char* DURABLE = "DURABLE";
    static constexpr const char* SYNTHETIC = "SYNTHETIC";
    static constexpr const char* LEATHER = "LEATHER";
    static constexpr const char* SLICK = "SLICK";
    static constexpr const char* RIBBED = "RIBBED";
    static constexpr const char* CYBER = "CYBER";
    static constexpr const char* CARBON = "CARBON";
    static constexpr const char* ELASTIC = "ELASTIC";
    static constexpr const char* BRAIDED = "BRAIDED";
    static constexpr const char* SONIC = "SONIC";
    static constexpr const char* WEIGHTED = "WEIGHTED";
    static constexpr const char* SMART = "SMART";
    static constexpr const char* INST_TXT = "INST_TXT";
    static constexpr const char* LOADING = "LOADING";
    static constexpr const char* ON = "ON";
    static constexpr const char* OFF = "OFF";
    static constexpr const char* RATE = "RATE";
    static constexpr const char* RATE_US_TXT = "RATE_US_TXT";
    static constexpr const char* SHOW_AD = "SHOW_AD";
    // Four keys share the NOTIF_ prefix but end in words, not numbers, so they can't be counted
    // through.
    static constexpr const char* NOTIF_ANOTHER_MATCH = "NOTIF_ANOTHER_MATCH";
    static constexpr const char* NOTIF_REWARD = "NOTIF_REWARD";
    static constexpr const char* NOTIF_CUP = "NOTIF_CUP";
    static constexpr const char* NOTIF_SPIN = "NOTIF_SPIN";
    static constexpr const char* COMPLETE_TOURNAMENT = "COMPLETE_TOURNAMENT";
    static constexpr const char* ELIMINATION = "ELIMINATION";
    // A shorter series than TUTORIAL_1 to TUTORIAL_6, with its own prefix and only three entries.
    // The numbers of the two don't stand for the same texts.
    static constexpr const char* TUT_INST_1 = "TUT_INST_1";
    static constexpr const char* TUT_INST_2 = "TUT_INST_2";
    static constexpr const char* TUT_INST_3 = "TUT_INST_3";
    // Seven keys of the kind that is put together at run time from "INFO_" and a flag name. A
    // search for uses of these constants can come up empty although the entry is needed, and
    // renaming a flag changes the key that is looked up.
    static constexpr const char* INFO_DOUBLE_REWARD = "INFO_DOUBLE_REWARD";
    static constexpr const char* INFO_SPONSORSHIP = "INFO_SPONSORSHIP";
    static constexpr const char* INFO_VIP_COACH = "INFO_VIP_COACH";
    static constexpr const char* INFO_QUICKPLAY_BONUS = "INFO_QUICKPLAY_BONUS";
    static constexpr const char* INFO_REDUCED_TIMER = "INFO_REDUCED_TIMER";
    static constexpr const char* INFO_ENERGY_SOAK = "INFO_ENERGY_SOAK";
    // ONESHOT_INFO further down is a different key, with the words turned round and one underscore
    // fewer. Only this one fits the "INFO_" pattern.
    static constexpr const char* INFO_ONE_SHOT = "INFO_ONE_SHOT";
    // From here on each of the seven bonuses has a _1 and a _2 key, fourteen in all, in the same
    // order as the INFO_ keys above. An eighth bonus would need its INFO_ key and both of these.
    static constexpr const char* DOUBLE_REWARD_1 = "DOUBLE_REWARD_1";
    static constexpr const char* DOUBLE_REWARD_2 = "DOUBLE_REWARD_2";
    static constexpr const char* SPONSORSHIP_1 = "SPONSORSHIP_1";
    static constexpr const char* SPONSORSHIP_2 = "SPONSORSHIP_2";
    static constexpr const char* VIP_COACH_1 = "VIP_COACH_1";
    static constexpr const char* VIP_COACH_2 = "VIP_COACH_2";
    static constexpr const char* QUICKPLAY_BONUS_1 = "QUICKPLAY_BONUS_1";
    static constexpr const char* QUICKPLAY_BONUS_2 = "QUICKPLAY_BONUS_2";
    static constexpr const char* REDUCED_TIMER_1 = "REDUCED_TIMER_1";
    static constexpr const char* REDUCED_TIMER_2 = "REDUCED_TIMER_2";
    static constexpr const char* ENERGY_SOAK_1 = "ENERGY_SOAK_1";
    static constexpr const char* ENERGY_SOAK_2 = "ENERGY_SOAK_2";
    static constexpr const char* ONE_SHOT_1 = "ONE_SHOT_1";
    static constexpr const char* ONE_SHOT_2 = "ONE_SHOT_2";
    static constexpr const char* TAP_TO_CLAIM = "TAP_TO_CLAIM";
    static constexpr const char* TAP_TO_WATCH = "TAP_TO_WATCH";
    static constexpr const char* FREE = "FREE";
    // Begins like the seven bonus keys but has no _1 and _2 partners, so it has to be left out
    // when the prefix is used to list the bonuses.
    static constexpr const char* INFO_ALL_BONUS = "INFO_ALL_BONUS";
    // Only the sponsorship and the coach have a _FRONT form. Adding that ending to one of the
    // other five bonus names gives a key that isn't in this list.
    static constexpr const char* INFO_SPONSORSHIP_FRONT = "INFO_SPONSORSHIP_FRONT";
    static constexpr const char* INFO_VIP_COACH_FRONT = "INFO_VIP_COACH_FRONT";
    static constexpr const char* DEALS = "DEALS";
    // ACTIVATE, ACTIVE and NOT_ACTIVE are three separate entries, the last of them declared in the
    // group after this one.
    static constexpr const char* ACTIVATE = "ACTIVATE";
    static constexpr const char* ONESHOT_INFO = "ONESHOT_INFO";
    static constexpr const char* WTA = "WTA";
    static constexpr const char* SCHOLARSHIP = "SCHOLARSHIP";
    static constexpr const char* FREE_TRAININGS = "FREE_TRAININGS";
    static constexpr const char* GRANT_COUNT = "GRANT_COUNT";
    static constexpr const char* ACTIVE = "ACTIVE";
    static constexpr const char* LUCKY_WHEEL_1 = "LUCKY_WHEEL_1";
    static constexpr const char* LUCKY_WHEEL_2 = "LUCKY_WHEEL_2";
    static constexpr const char* COMING_SOON = "COMING_SOON";
    static constexpr const char* TRY_VARIOUS = "TRY_VARIOUS";
    // The bare word. GRAND_SLAM, SLAM_KITS, SLAM_WON and SLAM_ENDED are whole entries of their own
    // and aren't built from it.
    static constexpr const char* SLAM = "SLAM";
    static constexpr const char* FLUX = "FLUX";
    static constexpr const char* SHADOW = "SHADOW";
    static constexpr const char* BRIGHT = "BRIGHT";
    static constexpr const char* AEGIS = "AEGIS";
    static constexpr const char* THANKYOU_FEEDBACK = "THANKYOU_FEEDBACK";
    static constexpr const char* HAVINGFUN = "HAVINGFUN";
    static constexpr const char* ORCONTACTUS = "ORCONTACTUS";
    static constexpr const char* UPGRADES = "UPGRADES";
    static constexpr const char* PERFECT_RUN_1 = "PERFECT_RUN_1";
    // Objective-C defines YES and NO as macros, so an Objective-C++ source that includes this
    // header after the system ones would have both names replaced.
    static constexpr const char* YES = "YES";
    static constexpr const char* NO = "NO";
    static constexpr const char* CUP_WON = "CUP_WON";
    static constexpr const char* NEXT_VENUE = "NEXT_VENUE";
    static constexpr const char* CURRENT_VENUE = "CURRENT_VENUE";
    // Not to be confused with YOU_ENDED_IN, which is declared much earlier.
    static constexpr const char* ENDS_IN = "ENDS_IN";
    // Plural units from the largest to the smallest, four in a row at 284 to 287 in kAll. Of these
    // only the day also has a singular key.
    static constexpr const char* DAYS = "DAYS";
    static constexpr const char* HOURS = "HOURS";
    static constexpr const char* MINUTES = "MINUTES";
    static constexpr const char* SECONDS = "SECONDS";
    static constexpr const char* NEXT_OPPONENT = "NEXT_OPPONENT";
    static constexpr const char* WINS = "WINS";
    static constexpr const char* LOSSES = "LOSSES";
    // This series starts at 0, unlike the other numbered ones, and isn't declared in order: 1
    // comes before 0, and 2 and 3 follow after four unrelated keys. Reach an entry by its name,
    // because its position in kAll doesn't follow its number.
    static constexpr const char* ZORUDA_INSTRUCTIONS_1 = "ZORUDA_INSTRUCTIONS_1";
    static constexpr const char* ZORUDA_INSTRUCTIONS_0 = "ZORUDA_INSTRUCTIONS_0";
    static constexpr const char* MENU_SOUNDS = "MENU_SOUNDS";
    static constexpr const char* MENU_SOUNDS_SETTINGS = "MENU_SOUNDS_SETTINGS";
    static constexpr const char* GAME_SOUNDS = "GAME_SOUNDS";
    static constexpr const char* HELPUSGROW = "HELPUSGROW";
    static constexpr const char* ZORUDA_INSTRUCTIONS_2 = "ZORUDA_INSTRUCTIONS_2";
    static constexpr const char* ZORUDA_INSTRUCTIONS_3 = "ZORUDA_INSTRUCTIONS_3";
    // Lucky wheel, daily reward and deals screens.
    static constexpr const char* NOT_ACTIVE = "NOT_ACTIVE";
    static constexpr const char* COME_BACK_TOMORROW = "COME_BACK_TOMORROW";
    // Numbered 1 and 2 like the bonus texts, but with no INFO_ key to go with them.
    static constexpr const char* SPECIAL_OFFER_1 = "SPECIAL_OFFER_1";
    static constexpr const char* SPECIAL_OFFER_2 = "SPECIAL_OFFER_2";
    static constexpr const char* DAILY_REWARD = "DAILY_REWARD";
    static constexpr const char* DAILY_REWARD_INFO = "DAILY_REWARD_INFO";
    // Contains the name of the reduced timer bonus but isn't one of its keys, which all have
    // REDUCED_TIMER at the start or right after INFO_.
    static constexpr const char* WITHOUT_REDUCED_TIMER = "WITHOUT_REDUCED_TIMER";
    // A new key may go here or in any group, as long as it stands above kAll, since the
    // initializer of a static member sees only names declared before it. It must also be added to
    // kAll and the size raised: 308 is now 299 keys in the first group, 8 in this one and 1 after
    // it. With too many entries the array doesn't compile, but with too few the remaining places
    // are null pointers, which a walk over the list would then meet.
    static constexpr const char* WHEEL_PRIZE_WON = "WHEEL_PRIZE_WON";
    // Profile screens.
    static constexpr const char* HUB_BIG_BOTTLE = "HUB_BIG_BOTTLE";

    // Every constant above, in declaration order, so a check can walk the whole table.
    // clang-format off
    static constexpr std::array<const char*, 308> kAll = {
        LANG_ID, NEW_GAME, MUSIC, SOUNDS, CONTINUE, MAIN_MENU, RETRY, BUY, PLAY, NO_ENOUGH_MONEY,
        INSTRUCTIONS, ROUND_QUARTER_FINAL, ROUND_FINAL, ROUND_SEMI_FINAL, POWER, POINTS, NAME,
        ACCURACY, ENDURANCE, SPEED, TRAINING, TRAIN, GAIN, COST, ENHANCE_SKILL, HIT_ALL_GREEN_BOXES,
        DONE, TRAINING_COMPLETED, NEXT, TRAINING_1, TRAINING_2, TRAINING_3, TRAINING_4, FRAME,
        STRINGS, GRIP, DAMPENER, LEADERBOARDS, STATISTICS, RANK, MOVE, OVERALL_STATS,
        TOTAL_MATCHES_PLAYED, TOTAL_MATCHES_WON, TOTAL_SETS_PLAYED, TOTAL_SETS_WON,
        TOTAL_GAMES_PLAYED, TOTAL_GAMES_WON, TOTAL_BREAK_POINTS_PLAYED, TOTAL_BREAK_POINTS_WON,
        TOTAL_ACES, CAREER_STATS, CAREER_MATCHES_PLAYED, CAREER_MATCHES_WON, CAREER_SETS_PLAYED,
        CAREER_SETS_WON, CAREER_GAMES_PLAYED, CAREER_GAMES_WON, CAREER_BREAK_POINTS_PLAYED,
        CAREER_BREAK_POINTS_WON, CAREER_ACES, QUICKPLAY_STATS, QUICKPLAY_MATCHES_PLAYED,
        QUICKPLAY_MATCHES_WON, QUICKPLAY_SETS_PLAYED, QUICKPLAY_SETS_WON, QUICKPLAY_GAMES_PLAYED,
        QUICKPLAY_GAMES_WON, QUICKPLAY_BREAK_POINTS_PLAYED, QUICKPLAY_BREAK_POINTS_WON,
        QUICKPLAY_ACES, TRAINING_STATS, TRAININGS_COMPLETED, ACCURACY_TRAININGS_COMPLETED,
        POWER_TRAININGS_COMPLETED, ENDURANCE_TRAININGS_COMPLETED, SPEED_TRAININGS_COMPLETED,
        GAMES_STATS, TOTAL_MONEY_EARNED, TOTAL_MONEY_SPENT, CAPS_BOUGHT, SHIRTS_BOUGHT,
        SHORTS_BOUGHT, SNEAKERS_BOUGHT, SLAM_SETS_UNLOCKED, LUCKY_WHEEL_PRICES_WON,
        DAILY_REWARDS_RECEIVED, BONUS, EDIT, CREATE, EDIT_CHARACTER, CREATE_CHARACTER, LOCAL_CUP,
        GRAND_SLAM, FRIENDLY_MATCH, ROUND_1, ROUND_2, ROUND_3, QUICK_PLAY, CUSTOMIZE, LUCKY_WHEEL,
        SPIN, MENU_MUSIC, MENU_MUSIC_SETTINGS, SOUNDS_SETTINGS, LANGUAGE_SETTINGS, PLAYER_EDIT,
        CHANGE_YOUR_CHARACTER, CREDITS, GENERAL, ABOUT_US, CHOOSE_OPPONENT, GAMES, SETS,
        WIN_ALL_MATCHES, COIN_TOSS, CHOOSE_SIDE, HEADS, TAILS, SERVING, RECEIVING, PAUSE, FORFEIT,
        MATCH_WON, MATCH_LOST, MONEY_WON, SCORE_GAINED, CHOOSE_AVATAR, FIRST_NAME, LAST_NAME,
        SLAM_ENDED, SLAM_WON, CLAIM, CONGRATULATION, USE, USING, WIN_SLAM_KIT_UNLOCK,
        WIN_SLAM_UNLOCK, WIN_CUP_UNLOCK, PERFECT, YOU_ARE_SERVING, YOU_ARE_RECEIVING, SHOP, RESUME,
        SETTINGS, CAREER, QUICK_MATCH, COMPLETED, LANGUAGE, TRY_AGAIN, DIFFICULTY, EASY, MEDIUM,
        HARD, SURFACE, SURF_CLAY, SURF_GRASS, SURF_HARD, TAP_TO_CONTINUE, OB_1_1, OB_2_1, OB_2_2,
        OB_3_1, OB_3_2, OB_4_1, OB_4_2, OB_5_1, OB_5_2, OB_5_3, OB_6_1, OB_7_1, OB_8_1,
        LOCATION_AUS, LOCATION_GB, LOCATION_FR, LOCATION_US, TUTORIAL_1, TUTORIAL_2, TUTORIAL_3,
        TUTORIAL_4, TUTORIAL_5, TUTORIAL_6, TUTORIAL_FIRST_POINT, ENTRY, PRIZE, LOSE_REWARDS,
        ARE_YOU_SURE, DAY,
        PERFECT_RUN, YOU_ENDED_IN, SLAM_KITS, POINT, GAME, SET, OUT, FAULT, PRIVACY_POLICY, BASIC,
        LIGHT, HEAVY, PRECISION, DURABLE, SYNTHETIC, LEATHER, SLICK, RIBBED, CYBER, CARBON, ELASTIC,
        BRAIDED, SONIC, WEIGHTED, SMART, INST_TXT, LOADING, ON, OFF, RATE, RATE_US_TXT, SHOW_AD,
        NOTIF_ANOTHER_MATCH, NOTIF_REWARD, NOTIF_CUP, NOTIF_SPIN, COMPLETE_TOURNAMENT, ELIMINATION,
        TUT_INST_1, TUT_INST_2, TUT_INST_3, INFO_DOUBLE_REWARD, INFO_SPONSORSHIP, INFO_VIP_COACH,
        INFO_QUICKPLAY_BONUS, INFO_REDUCED_TIMER, INFO_ENERGY_SOAK, INFO_ONE_SHOT, DOUBLE_REWARD_1,
        DOUBLE_REWARD_2, SPONSORSHIP_1, SPONSORSHIP_2, VIP_COACH_1, VIP_COACH_2, QUICKPLAY_BONUS_1,
        QUICKPLAY_BONUS_2, REDUCED_TIMER_1, REDUCED_TIMER_2, ENERGY_SOAK_1, ENERGY_SOAK_2,
        ONE_SHOT_1, ONE_SHOT_2, TAP_TO_CLAIM, TAP_TO_WATCH, FREE, INFO_ALL_BONUS,
        INFO_SPONSORSHIP_FRONT, INFO_VIP_COACH_FRONT, DEALS, ACTIVATE, ONESHOT_INFO, WTA,
        SCHOLARSHIP, FREE_TRAININGS, GRANT_COUNT, ACTIVE, LUCKY_WHEEL_1, LUCKY_WHEEL_2, COMING_SOON,
        TRY_VARIOUS, SLAM, FLUX, SHADOW, BRIGHT, AEGIS, THANKYOU_FEEDBACK, HAVINGFUN, ORCONTACTUS,
        UPGRADES, PERFECT_RUN_1, YES, NO, CUP_WON, NEXT_VENUE, CURRENT_VENUE, ENDS_IN, DAYS, HOURS,
        MINUTES, SECONDS, NEXT_OPPONENT, WINS, LOSSES, ZORUDA_INSTRUCTIONS_1, ZORUDA_INSTRUCTIONS_0,
        MENU_SOUNDS, MENU_SOUNDS_SETTINGS, GAME_SOUNDS, HELPUSGROW, ZORUDA_INSTRUCTIONS_2,
        ZORUDA_INSTRUCTIONS_3,
        NOT_ACTIVE, COME_BACK_TOMORROW, SPECIAL_OFFER_1, SPECIAL_OFFER_2, DAILY_REWARD,
        DAILY_REWARD_INFO, WITHOUT_REDUCED_TIMER, WHEEL_PRIZE_WON,
        HUB_BIG_BOTTLE};
    // clang-format on
};

}  // namespace sk
