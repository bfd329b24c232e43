#include "game/menu/RateUS.h"

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/localization/LocalizationManager.h"
#include "game/state/ConfigManager.h"

namespace sk {

namespace {
constexpr const char* kDefaultStorePage =
    "https://play.google.com/store/apps/details?id=com.skorvell.tennis";
constexpr const char* kDefaultSupport = "support@skorvell.com";
}  // namespace

int RateUS::RatingAt(float touchX, const std::array<float, 5>& starCentresX) {
    int rating = 1;
    for (std::size_t k = 1; k < starCentresX.size(); ++k)
        if (starCentresX[k] < touchX) ++rating;
    return rating;
}

std::string RateUS::Escape(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string RateUS::ContactLink(std::string_view address, std::string_view product) {
    return "mailto:" + std::string(address) + "?subject=" + Escape(product) +
           "&body=" + Escape("Your message to developer");
}

std::string RateUS::StorePage() {
    std::string page = PartnerVersion::ConfigManager::appConfig().GetString("StorePage");
    return page.empty() ? kDefaultStorePage : page;
}

std::string RateUS::SupportAddress() {
    std::string mail = PartnerVersion::ConfigManager::appConfig().GetString("SupportMail");
    return mail.empty() ? kDefaultSupport : mail;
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
    for (std::size_t k = 0; k < stars.size() && k < centres.size(); ++k) {
        GameObject* star = stars[k].get();
        auto* rt = star ? star->GetComponent<RectTransform>() : nullptr;
        centres[k] = rt ? rt->ScreenRect().center().x : 0.0f;
    }
    const Input& in = engine().input;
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
    engine().device.OpenURL(StorePage());
    Close();
}

void RateUS::Close() {
    gameObject().SetActive(false);
    justClosed = true;
}

void RateUS::ContactUs() {
    engine().device.OpenURL(ContactLink(SupportAddress(), engine().device.productName));
}

void RateUS::LightStars(int count) {
    for (std::size_t k = 0; k < stars.size(); ++k) {
        GameObject* star = stars[k].get();
        if (!star) continue;
        if (GameObject* lit = star->Find("lit")) lit->SetActive(static_cast<int>(k) < count);
    }
}

}  // namespace sk
