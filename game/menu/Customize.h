// The outfit screen: cap, shirt, shorts and shoes in ten colours and four grand slam kits,
// tried on a 3D model of the player, bought for money and then worn in matches.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Image;
class Label;
class MenuController;
class PlayerVisual;
class RectTransform;
class SlamOutfitButton;
template <class T>
class ScreenBinding;

class Customize : public Component {
public:
    static const ScreenBinding<Customize> kBinding;
    static Customize* Instance;
    // Rows of the confirm buttons: cap, shirt, shorts, shoes.
    enum Row { ROW_CAP, ROW_SHIRT, ROW_SHORTS, ROW_SHOES, ROWS };

    Ref<GameObject> customizeRenderingObjects;
    Ref<PlayerVisual> playerVisual;
    Ref<RectTransform> content;
    std::vector<Ref<Image>> sprBtn;
    std::vector<Ref<Label>> txtBtn;
    std::vector<Ref<Image>> swatches;  // the previewed item's colour on each row
    std::vector<Ref<SlamOutfitButton>> slamButton;
    Ref<RectTransform> previewSlot, window;
    int customizeCost = 1000;
    int capSelected = 0, shirtSelected = 0, shortsSelected = 0, shoesSelected = 0;
    int wristbandSelected = 0, socksSelected = 0, skinSelected = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    void CapNext() { Browse(ROW_CAP, 1); }
    void CapPrev() { Browse(ROW_CAP, -1); }
    void ShirtNext() { Browse(ROW_SHIRT, 1); }
    void ShirtPrev() { Browse(ROW_SHIRT, -1); }
    void TrousersNext() { Browse(ROW_SHORTS, 1); }
    void TrousersPrev() { Browse(ROW_SHORTS, -1); }
    void ShoesNext() { Browse(ROW_SHOES, 1); }
    void ShoesPrev() { Browse(ROW_SHOES, -1); }
    void WristbandNext() { Tint(wristbandSelected, 1, 0); }
    void WristbandPrev() { Tint(wristbandSelected, -1, 0); }
    void SocksNext() { Tint(socksSelected, 1, 6); }
    void SocksPrev() { Tint(socksSelected, -1, 6); }
    void SkinNext() { Tint(skinSelected, 1, 8); }
    void SkinPrev() { Tint(skinSelected, -1, 8); }
    void ConfirmCap() { Confirm(ROW_CAP); }
    void ConfirmShirt() { Confirm(ROW_SHIRT); }
    void ConfirmShorts() { Confirm(ROW_SHORTS); }
    void ConfirmShoes() { Confirm(ROW_SHOES); }
    void SetSlamOutfit1() { SetSlamOutfit(0); }
    void SetSlamOutfit2() { SetSlamOutfit(1); }
    void SetSlamOutfit3() { SetSlamOutfit(2); }
    void SetSlamOutfit4() { SetSlamOutfit(3); }
    void SetSlamOutfit(int slam);
    void UpdateButtons();
    void UpdatePlayerTexture();
    void UpdateRibbons(int slam);

    // The next item from index by step, skipping grand slam kits whose slam is not won.
    static int NextItem(int index, int step);
    int& Preview(int row);
    static int& Stored(int row);
    // Painted area of each row: cap 7, shirt 5, shorts 2, shoes 4.
    static int Area(int row);

    MenuController* menu() const;

private:
    void Browse(int row, int step);
    void Tint(int& index, int step, int area);
    void Confirm(int row);
    void PaintRow(int row);
    void ResetPreviews();
    void FitToScreen();
};

}  // namespace sk
