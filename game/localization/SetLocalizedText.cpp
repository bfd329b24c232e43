/*
 * Composes a label's text from string keys and keeps it in step with the selected language. Awake
 * fills the label and subscribes to language changes, the listener refills it while the object is
 * active, OnEnable catches up on a change missed while hidden, and OnDestroy unsubscribes. These
 * steps share lastLang, the language index of the last automatic fill.
 */
#include "game/localization/SetLocalizedText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui2d/Text2D.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextCase.h"

namespace sk {

namespace {

std::string Weighted(std::string text, bool bold, bool extraBold) {
    // Extra bold wins when both flags are set, so the two weights are never nested.
    if (extraBold) return "<font-weight=800>" + text + "</font-weight>";
    if (bold) return "<b>" + text + "</b>";
    return text;
}

}  // namespace

void SetLocalizedText::Awake() {
    // The manager of this object's own game: it outlives the scene.
    LocalizationManager& manager = engine().Service<LocalizationManager>();
    // Recorded before the fill so that an OnEnable following Awake finds the same index and does
    // not build the text twice.
    lastLang = LocalizationManager::i().currentLanguageIndex();
    LocalizeText();
    subscribedTo_ = &manager;
    Ref<SetLocalizedText> self(this);
    listener_ = manager.languageChanged.AddListener([self] {
        SetLocalizedText* t = self.get();
        if (!t || !t->isActiveAndEnabled()) return;  // a hidden label refills when shown
        t->lastLang = LocalizationManager::i().currentLanguageIndex();
        t->LocalizeText();
    });
}

void SetLocalizedText::OnDestroy() {
    // The pointer is null if Awake never ran, and it is cleared afterwards so a second call
    // removes nothing.
    if (subscribedTo_) subscribedTo_->languageChanged.RemoveListener(listener_);
    subscribedTo_ = nullptr;
}

void SetLocalizedText::OnEnable() {
    // Awake has just filled it when the object comes alive; later showings refill only
    // after a language change.
    int lang = LocalizationManager::i().currentLanguageIndex();
    if (lang != lastLang) {
        lastLang = lang;
        LocalizeText();
    }
}

std::string SetLocalizedText::GetStr(const std::string& key) const {
    std::string text = LocalizationManager::i().GetText(key);
    // Looks for the two characters backslash and n as typed in the table and puts one real line
    // break in their place. This must precede the case change: upper-casing first would turn the n
    // into N and the search would miss it.
    for (std::size_t p = text.find("\\n"); p != std::string::npos; p = text.find("\\n", p + 1))
        text.replace(p, 2, "\n");
    switch (caseType) {
        case CASE_TYPE::UPPER:
            return TextCase::ToUpper(text);
        case CASE_TYPE::UPPER_FIRST:
            return TextCase::ToUpperFirst(text);
        case CASE_TYPE::LOWER:
            return TextCase::ToLower(text);
        default:
            return text;
    }
}

std::string SetLocalizedText::HexRGB(const glm::vec4& color) {
    auto byte = [](float c) {
        // Clamping keeps each component within two hex digits. For example, 0.5 × 255 = 127.5
        // rounds to 128, written as 80. Alpha is ignored.
        return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
    };
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
    return buf;
}

std::string SetLocalizedText::BuildText() const {
    // The joined parts are added outside GetStr, so they get the weight and colour but no case
    // change or line-break replacement.
    std::string main =
        Weighted(joinAtStart + GetStr(StringID) + joinAtEnd, string1Bold, string1ExtraBold);
    if (string1Colored) main = "<color=#" + HexRGB(String1Color) + ">" + main + "</color>";
    // Added after the colour is closed, so the second line has its own weight but stays
    // uncoloured.
    if (!String2ID.empty())
        main += "\n" + Weighted(GetStr(String2ID), string2Bold, string2ExtraBold);
    return main;
}

void SetLocalizedText::LocalizeText() {
    std::string text = BuildText();
    // Label takes precedence when both components exist. With neither, the text is dropped
    // silently.
    if (auto* label = GetComponent<Label>()) {
        label->SetText(std::move(text));
    } else if (auto* text2d = GetComponent<Text2D>()) {
        text2d->text = std::move(text);
    }
}

}  // namespace sk
