// Light effect of the result icon.
#include "game/menu/ResultIcon.h"

#include "engine/ui/Image.h"
#include "game/ui/BetterCG.h"

namespace sk {

void ResultIcon::Awake() {
    if (!image) image = GetComponent<Image>();
}

void ResultIcon::ShowLight() {
    Image* img = image.get();
    BetterCG* glow = light.get();
    if (!img || !glow || !img->sprite) return;
    // Only the grand-slam pictures shine.
    if (img->sprite->name.find("slam") == std::string::npos) return;
    glow->SetAlpha(0.0f);
    glow->gameObject().SetActive(true);
    glow->Fade(0.0f, 1.0f, 0.3f);
}

}  // namespace sk
