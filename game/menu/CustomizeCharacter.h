// Character creation: the player names the character (a forename and a three-letter code)
// and picks a face, which brings its skin tone. The first run opens it after the tutorial;
// later the settings open it again to edit the character.
#pragma once

#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/menu/MenuController.h"
#include "game/state/PlayerData.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

class Image;
class RectTransform;
class Label;
class OnScreenKeyboard;

class CustomizeCharacter : public Component, public MenuBackHandler {
public:
    // Which name the keyboard is typing.
    static constexpr int M_MAIN = 0;
    static constexpr int M_FIRST = 1;
    static constexpr int M_LAST = 2;

    // Faces to pick from: the roster players' own, then six more.
    static constexpr int AVATAR_COUNT = 32;

    static constexpr std::size_t FORENAME_LENGTH = 7;
    static constexpr std::size_t SURNAME_LENGTH = 3;
    // Races of the faces after the roster's own, in order.
    static constexpr std::array<int, 6> EXTRA_AVATAR_RACES{
        PlayerData::RACE_CAUCASIAN,  PlayerData::RACE_BLACK, PlayerData::RACE_ASIAN,
        PlayerData::RACE_CAUCASIAN2, PlayerData::RACE_BLACK, PlayerData::RACE_HISPANIC};

    Ref<OnScreenKeyboard> keyboard;
    // Where the keyboard lies (the bottom of the screen); the keyboard is made there.
    Ref<GameObject> keyboardArea;
    // The card, moved up out of the keyboard's way while it is open.
    Ref<RectTransform> window;
    Ref<Label> txtTitle, txtCreate, txtFirstName, txtLastName, txtNameBadge;
    Ref<Image> sprRace;
    int mode = M_MAIN;
    std::string strName;

    void FirstNameClicked();
    void LastNameClicked();
    void NextRace();
    void PreviousRace();
    void Confirm();
    // Fixed texts of the two uses, not localized.
    void IsCreating(bool create);

    // The back key first puts the keyboard away, as a phone does.
    bool ConsumeBack() override;

    void Awake() override;
    void OnEnable() override;
    // After the keyboard has taken this frame's typing.
    void LateUpdate() override;

    // The rules of the names and faces, apart from the screen.
    // The forename as typed, cut to its first seven characters.
    static std::string CutForename(std::string_view typed);
    // The code: the typed text upper-cased, then its first three characters.
    static std::string CutSurname(std::string_view typed);
    // Race of face k: the roster player's for the roster's faces, then the extra table.
    static int RaceOfAvatar(int avatar, const std::vector<PlayerData>& roster);
    // Face index one step on (+1 or -1), wrapping round count faces.
    static int StepAvatar(int avatar, int step, int count);
    // Resource path of face k's picture.
    static std::string AvatarPicture(int k);
    static std::string BadgeName(const std::string& forename, const std::string& surename);

    static const ScreenBinding<CustomizeCharacter> kBinding;

private:
    void RefreshBadge();
    void ShowAvatar();
    void OpenKeyboard(int forMode, Label* field);
    // Lifts the card over the open keyboard, keeping its top under the counters.
    void AvoidKeyboard(bool open);
    glm::vec2 windowHome_{0.0f};
    bool homeKnown_ = false;
};

}  // namespace sk
