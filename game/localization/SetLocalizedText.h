// Puts a key's text into the label of its object, with a case change and optional bold,
// extra-bold and colour decoration, and an optional second line. Refills itself as soon as
// the language changes while it shows, and when shown again after a change.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace sk {

enum class CASE_TYPE { UPPER_FIRST = 1, LOWER = 2, UPPER = 3, UNFORMATTED = 4 };

class SetLocalizedText : public Component {
public:
    std::string StringID;
    std::string String2ID;
    CASE_TYPE caseType = CASE_TYPE::UPPER_FIRST;
    bool string1Bold = false;
    bool string1ExtraBold = false;
    bool string1Colored = false;
    glm::vec4 String1Color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string joinAtStart;
    std::string joinAtEnd;
    bool string2Bold = false;
    bool string2ExtraBold = false;
    int lastLang = -1;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Fills the label (the rich-text label of the object, else its 2D text).
    void LocalizeText();
    // The key's text with "\n" turned into line breaks and the case change applied.
    std::string GetStr(const std::string& key) const;
    // The whole text LocalizeText puts into the label.
    std::string BuildText() const;

    // "FF8000" for a colour: red, green, blue, each component × 255, upper-case hex.
    static std::string HexRGB(const glm::vec4& color);

private:
    class LocalizationManager* subscribedTo_ = nullptr;
    int listener_ = 0;
};

}  // namespace sk
