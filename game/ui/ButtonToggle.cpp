/*
 * Keeps an on/off status and shows it as text, sprite or swapped objects. Toggle and SetStatus
 * both change status and then call Event, which applies whichever looks are enabled; code that
 * writes status directly must call Event itself.
 */
#include "game/ui/ButtonToggle.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localization/SetLocalizedText.h"

namespace sk {

void ButtonToggle::Awake() {
    if (!text) text = gameObject().GetComponentInChildren<Label>(true);
    if (!addEventAutomatically) return;
    if (Button* button = GetComponent<Button>()) {
        // The listener captures a Ref and tests it, so a click after this component is gone does
        // nothing.
        Ref<ButtonToggle> self(this);
        button->onClick.AddListener([self] {
            if (self) self->Toggle();
        });
    }
}

void ButtonToggle::Toggle() {
    status = !status;
    Event();
}

void ButtonToggle::SetStatus(bool st) {
    status = st;
    Event();
}

void ButtonToggle::Event() {
    // Looks again in case no label existed at Awake.
    if (!text) text = gameObject().GetComponentInChildren<Label>(true);
    if (changeText && text) {
        const std::string& chosen = status ? text1 : text0;
        if (isLocalized) {
            // The chosen string is a key here, so it goes to the localizer; a label without one
            // keeps its text.
            if (auto* localizer = text->GetComponent<SetLocalizedText>()) {
                localizer->StringID = chosen;
                localizer->LocalizeText();
            }
        } else {
            text->SetText(chosen);
        }
    }
    if (changeSprite)
        if (auto* image = GetComponent<Image>()) image->sprite = status ? sprite1 : sprite0;
    if (changeObject) {
        if (go0) go0->SetActive(!status);
        if (go1) go1->SetActive(status);
    }
}

}  // namespace sk
