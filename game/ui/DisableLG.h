// Freezes a layout once it has been computed: removes the object's content-size fitter and
// layout group, and itself, 0.1 s after it starts.
#pragma once

#include "engine/core/Component.h"

namespace sk {

class DisableLG : public Component {
public:
    static constexpr float DELAY = 0.1f;  // real seconds

    void Start() override;

private:
    Task RemoveLayout();
};

}  // namespace sk
