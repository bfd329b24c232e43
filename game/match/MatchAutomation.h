// What scripts can do with a match until the menus start them: the verb
//   match quick [difficulty=D] [games=G] [sets=S] [court=C] [enemy=E] [tutorial=done]
//   match career [cup=K] [round=R] [streak=0|1] [enemy=E] [tutorial=done]
//   match league [wins=W] [losses=L] [difficulty=D] [court=C] [enemy=E] [tutorial=done]
//   match training [type=T] [tutorial=done]
//   match win|lose|forfeit|pause|resume|next|retry
// the verb "autoplay on [SKILL] | off", the values "match.*", "result.*" and "autoplay",
// and "dump match".
#pragma once

#include <cstdint>
#include <string>

#include "engine/automation/Automation.h"

namespace sk {

class Engine;

void RegisterMatchAutomation(Engine& engine);

// The "match" verb's work: sets the game state's match settings and opens the match root.
// Returns what went wrong, or an empty string.
std::string StartMatch(Engine& engine, const Automation::Args& args);

// The match as one line ("state=rally score=15-30 games=1-0 sets=0-0 ...").
std::string DescribeMatch(Engine& engine);

}  // namespace sk
