// A row of stars, the first `value` of them lit (ratings, difficulty, skill levels).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Image;
struct Sprite;

class StarRating : public Component {
public:
    std::vector<Ref<Image>> stars;
    std::shared_ptr<Sprite> on, off;
    void SetValue(int value);
    int value() const { return value_; }

private:
    int value_ = 0;
};

}  // namespace sk
