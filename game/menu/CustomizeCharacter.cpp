#include "game/menu/CustomizeCharacter.h"

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localization/TextCase.h"
#include "game/localization/Utf8Text.h"
#include "game/state/CommonScript.h"
#include "game/ui/kit/OnScreenKeyboard.h"

namespace sk {

std::string CustomizeCharacter::CutForename(std::string_view typed) {
    return Utf8Text::FirstCharacters(typed, FORENAME_LENGTH);
}

std::string CustomizeCharacter::CutSurname(std::string_view typed) {
    return Utf8Text::FirstCharacters(TextCase::ToUpper(typed), SURNAME_LENGTH);
}

int CustomizeCharacter::RaceOfAvatar(int avatar, const std::vector<PlayerData>& roster) {
    if (avatar < 0) return PlayerData::RACE_CAUCASIAN;
    const auto k = static_cast<std::size_t>(avatar);
    if (k < roster.size()) return roster[k].race;
    const std::size_t extra = k - roster.size();
    return extra < EXTRA_AVATAR_RACES.size() ? EXTRA_AVATAR_RACES[extra]
                                             : PlayerData::RACE_CAUCASIAN;
}

int CustomizeCharacter::StepAvatar(int avatar, int step, int count) {
    if (count <= 0) return 0;
    const int next = avatar + step;
    if (next >= count) return 0;
    if (next < 0) return count - 1;
    return next;
}

std::string CustomizeCharacter::BadgeName(const std::string& forename,
                                          const std::string& surename) {
    return forename + " <b>" + surename + "</b>";
}

}  // namespace sk
