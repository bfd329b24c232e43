// Greys out several elements together (a locked cup card).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class GreyscaleElement;

class GreyscaleGroup : public Component {
public:
    std::vector<Ref<GreyscaleElement>> elements;
    bool isGreyscale = false;  // start grey

    void Start() override;
    void SetGreyscale(bool s);
};

}  // namespace sk
