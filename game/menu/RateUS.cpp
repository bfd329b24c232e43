/*
 * Runs the rating window: a tap on the star row becomes a rating from 1 to 5, which decides where
 * the player goes next. OnEnable puts the window back to its unrated view each time it shows.
 * ClickedOnStars measures the stars on screen, lets RatingAt turn the tap into a number and lights
 * that many stars. From 4 up the store page opens and the window closes; below that the rated view
 * replaces the stars.
 */
#include "game/menu/RateUS.h"

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/localization/LocalizationManager.h"
#include "game/menu/MenuController.h"
#include "game/ui/kit/Screens.h"

namespace sk {

namespace {
const ScreenClass<RateUS> kRateUSClass{"RateUS"};
}  // namespace

const ScreenBinding<RateUS> RateUS::kBinding{
    Field("stars", &RateUS::stars),
    Field("content_canRate", &RateUS::content_canRate),
    Field("content_rated", &RateUS::content_rated),
    Field("textContactUs", &RateUS::textContactUs),
    Op("ClickedOnStars", &RateUS::ClickedOnStars),
    Op("Close", &RateUS::Close),
    Op("ContactUs", &RateUS::ContactUs),
};

// With centres at 100, 200, 300, 400 and 500, a touch at 310 has the second and third star to its
// left and gives 3. The first star is not tested, so the lowest rating is 1.
int RateUS::RatingAt(float touchX, const std::array<float, 5>& starCentresX) {
    int rating = 1;
    for (std::size_t k = 1; k < starCentresX.size(); ++k)
        if (starCentresX[k] < touchX) ++rating;
    return rating;
}

void RateUS::Awake() {
    engine().store().SetInt("RateShown", 1);
}

void RateUS::OnEnable() {
    justClosed = false;
    rating = 0;
    LightStars(0);
    if (Label* l = textContactUs.get())
        l->SetText("<u>" + LocalizationManager::i().GetText("ORCONTACTUS") + "</u>");
    if (GameObject* g = content_canRate.get()) g->SetActive(true);
    if (GameObject* g = content_rated.get()) g->SetActive(false);
}

void RateUS::ClickedOnStars() {
    std::array<float, 5> centres{};
    // Centres are read at each tap, in screen units like the touch, so they follow the present
    // layout.
    for (std::size_t k = 0; k < stars.size() && k < centres.size(); ++k) {
        GameObject* star = stars[k].get();
        auto* rt = star ? star->GetComponent<RectTransform>() : nullptr;
        centres[k] = rt ? rt->ScreenRect().center().x : 0.0f;
    }
    const Input& in = engine().input;
    // A finger on the screen goes before the mouse position.
    const float x = in.touchCount() > 0 ? in.GetTouch(0).position.x : in.mousePosition().x;
    rating = RatingAt(x, centres);
    LightStars(rating);
    Log::Info("rated " + std::to_string(rating));
    if (rating >= 4) {
        OpenStore();
        return;
    }
    if (GameObject* g = content_canRate.get()) g->SetActive(false);
    if (GameObject* g = content_rated.get()) g->SetActive(true);
}

void RateUS::OpenStore() {
    engine().device.OpenURL(MenuController::StorePageUrl(engine()));
    Close();
}

void RateUS::Close() {
    gameObject().SetActive(false);
    justClosed = true;
}

void RateUS::ContactUs() {
    engine().device.OpenURL(MenuController::SupportMailUrl(engine()));
}

void RateUS::LightStars(int count) {
    // Star k is lit when k is below count: 3 lights indices 0 to 2, and 0 puts out the whole row.
    // An unset star is skipped without moving the others.
    for (std::size_t k = 0; k < stars.size(); ++k) {
        GameObject* star = stars[k].get();
        if (!star) continue;
        // The lit star on top ("lit", or "lit[k]" in a repeated part).
        for (const auto& child : star->children())
            if (child->name.rfind("lit", 0) == 0) child->SetActive(static_cast<int>(k) < count);
    }
}

}  // namespace sk
