// One row of the statistics screen: a section heading or a counter with its value.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class GameObject;
class Image;
class Label;
class RectTransform;
template <class T>
class ScreenBinding;

class StatisticItem : public Component {
public:
    static const ScreenBinding<StatisticItem> kBinding;
    // Row pitch of the row part, in canvas units: the separator of a section grows by it.
    static constexpr float kRowStep = 76.0f;

    Ref<Label> txtTitle, txtMainTitle, txtValue;
    Ref<GameObject> sprTitleBg, sprBg;
    Ref<RectTransform> separator;
    bool init = false;
    // Rows filled since the game started.
    static int& index();

    void SetValues(const std::string& title, int max, bool isTitle, int order, int childCount,
                   bool isLastItem);
    // The value a counter row shows.
    static std::string ValueText(const std::string& title, int stored, int max);
};

}  // namespace sk
