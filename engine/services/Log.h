// The platform log. Diagnostic lines go here and never to the player. Tests can read the
// most recent lines back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sk::Log {

void Info(std::string_view line);
void Warn(std::string_view line);
void Error(std::string_view line);
void Debug(std::string_view line);

// Most recent lines (at most a few thousand), oldest first, without level or time.
std::vector<std::string> Recent();
void ClearRecent();
bool Contains(std::string_view fragment);
int Count(std::string_view fragment);
// Quiet: only warnings and errors reach the console (tests, automation).
void SetQuiet(bool quiet);

}  // namespace sk::Log
