// Batches static scenery once, when created: every mesh below this object is merged into
// one mesh per material name ("grouped_mesh_1", ...) placed under this object's parent,
// the source objects are switched off, and this object goes away. Fewer, larger draws.
#pragma once

#include "engine/core/Component.h"

namespace sk {

class GroupToMesh : public Component {
public:
    void Awake() override;
};

}  // namespace sk
