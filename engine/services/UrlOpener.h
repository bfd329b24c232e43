// Hands an address to the desktop's opener (xdg-open) without a shell: the address is one
// argument of the program, never read as a command line or as an option.
#pragma once

#include <string>
#include <string_view>

namespace sk {

// True for an address the game may hand over: http, https, mailto or file, no blanks, no
// control characters, not starting with '-'.
bool IsOpenableUrl(std::string_view url);
// Starts the opener on the address and does not wait for it. False when the address is not
// openable or the opener cannot be started.
bool SystemUrlOpener(const std::string& url);

}  // namespace sk
