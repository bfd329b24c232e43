// The racket shop: the seven models of each part kind on a turning 3D racket, their stats
// against the racket in use, buying and choosing which owned model to use.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Image;
class Label;
class MenuController;
class Racket;
class RectTransform;
class ShopBar;
template <class T>
class ScreenBinding;

class Shop : public Component {
public:
    static const ScreenBinding<Shop> kBinding;
    static constexpr int MODELS = 7;
    // Row order of the arrays: frame, grip, strings, dampener.
    enum Row { ROW_FRAME, ROW_GRIP, ROW_STRINGS, ROW_DAMPENER, ROWS };

    Ref<GameObject> shopRenderingObjects;  // the 3D display: camera and racket
    Ref<Racket> racket;
    int frame = 0, grip = 0, strings = 0, dampener = 0;
    bool rotate = false;
    float inactiveCounter = 2.0f;
    std::vector<Ref<Label>> nameTexts;
    std::vector<Ref<Image>> confirmBtns;
    std::vector<Ref<Label>> confirmBtnsTexts;
    std::vector<Ref<ShopBar>> bars;
    // Where on screen the racket stands, and the card beside it.
    Ref<RectTransform> racketSlot, window;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void FrameNext() { Step(ROW_FRAME, 1); }
    void FramePrev() { Step(ROW_FRAME, -1); }
    void GripNext() { Step(ROW_GRIP, 1); }
    void GripPrev() { Step(ROW_GRIP, -1); }
    void StringsNext() { Step(ROW_STRINGS, 1); }
    void StringsPrev() { Step(ROW_STRINGS, -1); }
    void DampenerNext() { Step(ROW_DAMPENER, 1); }
    void DampenerPrev() { Step(ROW_DAMPENER, -1); }
    void ConfirmFrame() { Confirm(ROW_FRAME); }
    void ConfirmGrip() { Confirm(ROW_GRIP); }
    void ConfirmStrings() { Confirm(ROW_STRINGS); }
    void ConfirmDampener() { Confirm(ROW_DAMPENER); }
    void ActiveRotate() { rotate = true; }
    void DeactiveRotate() { rotate = false; }

    void UpdateTexts();
    void UpdateBarValues();
    // The ownership value of a model of a row: 0 not owned, 1 owned, 2 in use.
    static int Ownership(int row, int model);
    static int Price(int row, int model);

    MenuController* menu() const;

private:
    void Open();
    void Step(int row, int by);
    void Confirm(int row);
    int& Preview(int row);
    void FitToScreen();
};

}  // namespace sk
