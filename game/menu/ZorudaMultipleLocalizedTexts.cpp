/*
 * Builds one block out of several translated texts and puts it into the label on the component's
 * own object. Waking builds it once and stores the language index it was built for. Each enabling
 * compares that index with the current one and rebuilds only when they differ.
 */
#include "game/menu/ZorudaMultipleLocalizedTexts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextCase.h"
#include "game/ui/kit/Screens.h"

namespace sk {

// The text goes into the element's own label; nothing else to bind.
const ScreenBinding<ZorudaMultipleLocalizedTexts> ZorudaMultipleLocalizedTexts::kBinding{};

namespace {

const ScreenClass<ZorudaMultipleLocalizedTexts> kTextsClass{"ZorudaMultipleLocalizedTexts"};

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as it would match at every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

}  // namespace

void ZorudaMultipleLocalizedTexts::Awake() {
    Refresh();
}

void ZorudaMultipleLocalizedTexts::OnEnable() {
    if (lastLang != LocalizationManager::i().currentLanguageIndex()) Refresh();
}

std::string ZorudaMultipleLocalizedTexts::BuildText() const {
    std::string out;
    for (std::size_t k = 0; k < strings.size(); ++k) {
        std::string text = LocalizationManager::i().GetText(strings[k]);
        // Has to come before the upper-casing, which would turn the two characters into "\N" and
        // leave them unmatched.
        ReplaceAll(text, "\\n", "\n");
        text = TextCase::ToUpper(text);
        // Comes after the upper-casing, so the name is inserted exactly as LEAGUE_NAME spells it.
        if (k == 0) ReplaceAll(text, "[X]", LEAGUE_NAME);
        out += text;
        out += '\n';
    }
    return out;
}

void ZorudaMultipleLocalizedTexts::Refresh() {
    lastLang = LocalizationManager::i().currentLanguageIndex();
    if (Label* label = gameObject().GetComponent<Label>()) label->SetText(BuildText());
}

}  // namespace sk
