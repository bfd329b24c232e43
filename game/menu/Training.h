// The training screen: the four skills with their levels, the price of the next training in a
// detail panel that slides up, and the start of the drill.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Image;
class Label;
class MenuController;
class RectTransform;
struct Sprite;
template <class T>
class ScreenBinding;

class Training : public Component {
public:
    static const ScreenBinding<Training> kBinding;
    static constexpr int MAX_LEVEL = 5;

    std::vector<Ref<Image>> buttons;        // one per skill, in skill order
    std::vector<Ref<Image>> sprBarValue;    // current level bars
    std::vector<Ref<Image>> sprBarUpgrade;  // the next level, for the selected skill only
    std::vector<Ref<Label>> barPriceTexts;
    std::vector<Ref<Label>> buttonLabels;  // their captions: "TRAIN" or "COMPLETED"
    std::shared_ptr<Sprite> spr_greyButton;
    Ref<Label> txtTrainingType, txtCost;
    bool table2show = false;
    Ref<RectTransform> window2Content;
    glm::vec2 window2ShowPos{0.0f}, window2HidePos{0.0f};

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Practice1() { Practice(0); }
    void Practice2() { Practice(1); }
    void Practice3() { Practice(2); }
    void Practice4() { Practice(3); }
    void StartTraining();
    void TrainingBack();
    void HideTable2();

    void Practice(int skill);
    void SelectSkill(int skill);
    // The level of a skill of the player's profile, 0 … 5.
    static int Level(int skill);

    MenuController* menu() const;

private:
    void ShowLevels();
    void ShowFreePrices();
};

}  // namespace sk
