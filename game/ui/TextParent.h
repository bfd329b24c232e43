// Lets a screen reach the label of a message object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Label;

class TextParent : public Component {
public:
    Ref<Label> text;
};

}  // namespace sk
