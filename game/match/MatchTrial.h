// Trial matches for balance: a fresh headless game plays one seeded quick match with the
// built-in player or with a scripted novice, and reports who won and how often the human side
// sent back the balls that came to it. The balance report and the balance tests use it.
//
// The novice plays as a new player does who has not yet watched the ball: every second or so
// it swipes from the lower middle of the screen, mostly upwards, a third of the screen long
// give or take, at no particular moment; it calls the toss when asked and lets the intro run.
#pragma once

#include <cstdint>
#include <string>

namespace sk {

class Engine;

struct TrialOutcome {
    bool ended = false;  // the result window opened within the time limit
    bool won = false;
    double gameSeconds = 0.0;
    int points = 0;
    // Balls the opponent put into play toward the human (serves and rally shots that did not
    // go out or into the net), and those the human sent back in.
    int toReturn = 0;
    int returned = 0;
    int swipes = 0;     // the novice's swipes
    std::string fault;  // why the trial could not run, empty when it did
    double ReturnRate() const { return toReturn > 0 ? double(returned) / toReturn : 0.0; }
};

enum class TrialPlayer { Autoplay, Novice };

struct TrialSettings {
    std::uint64_t seed = 1;
    int difficulty = 0;
    TrialPlayer player = TrialPlayer::Autoplay;
    float skill = 0.5f;  // the built-in player's
    int games = 1;
    int sets = 1;
    int court = -1;  // -1: seed % 4
    int screenWidth = 1280;
    int screenHeight = 720;
    double limitSeconds = 1800.0;  // game time
};

TrialOutcome PlayTrialMatch(const TrialSettings& settings);

// Boots a whole game headless the way the app starts it, tutorial done, and runs the main
// scene's first frame of step seconds: the state the menu leaves a match in.
void BootHeadlessGame(Engine& engine, float step);

}  // namespace sk
