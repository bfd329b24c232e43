// The rate-the-game window: five stars; four or five open the game's store page, fewer show
// a thank-you view with a link to write to the maker. Nothing opens it by itself.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

class Label;

class RateUS : public Component {
public:
    // Stars left to right.
    std::vector<Ref<GameObject>> stars;
    Ref<GameObject> content_canRate, content_rated;
    Ref<Label> textContactUs;
    bool justClosed = false;
    // The stars shown lit while the finger is on the row (the rating given, 0 before).
    int rating = 0;

    void ClickedOnStars();
    void OpenStore();
    void Close();
    void ContactUs();

    void Awake() override;
    void OnEnable() override;

    // The rules apart from the screen.
    // 1 plus the stars 2 to 5 whose centre lies left of the touch.
    static int RatingAt(float touchX, const std::array<float, 5>& starCentresX);

    static const ScreenBinding<RateUS> kBinding;

private:
    void LightStars(int count);
};

}  // namespace sk
