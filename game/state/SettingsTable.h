// The settings table the remote-settings reader serves: "KEY = VALUE" lines of a resource
// file, checked when it is read so that a bad value stops start-up with one clear line
// instead of failing later inside a screen.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

class Resources;

struct SettingsTable {
    std::vector<std::string> keys;
    std::vector<std::string> values;
    const std::string* Find(std::string_view key) const;
};

// The game's tunable values: prices and rewards of the wheel and the league.
inline constexpr const char* SETTINGS_PATH = "config/RemoteSettings.txt";
// Colour palettes of the outfits and skins.
inline constexpr const char* PALETTES_PATH = "config/Palettes.txt";

// Whole-text number parsing with '.' as the decimal point, blanks around allowed.
std::optional<int> ParseSettingInt(std::string_view text);
std::optional<double> ParseSettingDecimal(std::string_view text);
// Comma-separated parts, each trimmed.
std::vector<std::string> SplitSetting(std::string_view text, char separator = ',');

// Reads "KEY = VALUE" lines ('#' starts a comment line). On a malformed line or a key
// given twice returns nullopt with error naming the file, the line and what is wrong.
std::optional<SettingsTable> ParseKeyValueLines(std::string_view text, std::string_view file,
                                                std::string& error);
// Checks the seven keys the game reads. Empty when all is well, otherwise one line naming
// the key, its value and what is wrong.
std::string ValidateSettings(const SettingsTable& table, std::string_view file = SETTINGS_PATH);
// Reads and checks the settings file of the resources folder.
std::string LoadSettingsTable(const Resources& resources, SettingsTable& out);

struct Palettes {
    std::vector<glm::vec4> shirtColors, capColors, skinColors;
};
// "#RRGGBB" or "#RRGGBBAA".
std::optional<glm::vec4> ParseColor(std::string_view text);
// Reads and checks the palette file: at least ten shirt colours, one cap and one skin colour.
std::string LoadPalettes(const Resources& resources, Palettes& out);

}  // namespace sk
