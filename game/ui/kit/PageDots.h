// A row of page dots under a paged view: the current page's dot lit, the others dim.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Image;

class PageDots : public Component {
public:
    std::vector<Ref<Image>> dots;
    glm::vec4 on{1.0f};
    glm::vec4 off{1.0f, 1.0f, 1.0f, 0.4f};
    void SetPage(int page);
    int page() const { return page_; }

private:
    int page_ = 0;
};

}  // namespace sk
