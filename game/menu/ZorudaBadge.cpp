/*
 * Binds the picture and label fields inherited from PlayerBadge to layout ids of the same names.
 */
#include "game/menu/ZorudaBadge.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/Screens.h"

namespace sk {

const ScreenBinding<ZorudaBadge> ZorudaBadge::kBinding{
    Field<ZorudaBadge, Ref<Image>>("sprBadge", &ZorudaBadge::sprBadge),
    Field<ZorudaBadge, Ref<Image>>("sprPlayer", &ZorudaBadge::sprPlayer),
    Field<ZorudaBadge, Ref<Label>>("txtName", &ZorudaBadge::txtName),
};

namespace {
// Not referenced by name here; its construction during static initialization is what counts.
const ScreenClass<ZorudaBadge> kZorudaBadgeClass{"ZorudaBadge"};
}

}  // namespace sk
