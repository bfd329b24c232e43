// A text block of the league made of several translated texts, one after another, each on
// its own lines and in upper case; the first may name the league with "[X]". Rebuilt when
// it is shown again after the language changed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

class ZorudaMultipleLocalizedTexts : public Component {
public:
    static constexpr const char* LEAGUE_NAME = "TENNIS ZORUDA 2021";

    // Keys, in display order: the league's instructions unless told otherwise.
    std::vector<std::string> strings{"ZORUDA_INSTRUCTIONS_0", "ZORUDA_INSTRUCTIONS_1",
                                     "ZORUDA_INSTRUCTIONS_2", "ZORUDA_INSTRUCTIONS_3"};
    int lastLang = -1;

    static const ScreenBinding<ZorudaMultipleLocalizedTexts> kBinding;

    void Awake() override;
    void OnEnable() override;
    // The whole text: each key's text with "\n" as a line break, upper-cased, followed by
    // a line break; "[X]" of the first one names the league.
    std::string BuildText() const;
    // Puts the text into the object's label and remembers the language.
    void Refresh();
};

}  // namespace sk
