// A whole game booted headless the way the app starts it, tutorial done, on its first frame
// of the main scene: for tests that play matches from the state the menu leaves.
#pragma once

#include "engine/core/Engine.h"
#include "game/match/MatchTrial.h"
