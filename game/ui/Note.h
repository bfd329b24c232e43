// A free-text note for designers, left on an object of a layout.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace sk {

class Note : public Component {
public:
    std::string note;
};

}  // namespace sk
