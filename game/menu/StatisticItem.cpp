// A statistics row. Headings stand taller and carry the gold accent line that runs down the
// side of the section above them; the last row closes its own section's line.
#include "game/menu/StatisticItem.h"

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/localization/LocalizationManager.h"
#include "game/state/CommonScript.h"
#include "game/ui/kit/ScreenBinding.h"
#include "game/ui/kit/Screens.h"

namespace sk {

// Fills one row object as either a heading or a counter, chosen by isTitle in SetValues. The title
// string does double duty: it is the localization key of the caption and, for counters, the store
// key of the value. A counter shared by all rows tells the very first row from later ones, and
// init keeps the heading's layout from being applied twice.
const ScreenBinding<StatisticItem> StatisticItem::kBinding{
    Field("txtTitle", &StatisticItem::txtTitle),
    Field("txtMainTitle", &StatisticItem::txtMainTitle),
    Field("txtValue", &StatisticItem::txtValue),
    Field("sprTitleBg", &StatisticItem::sprTitleBg),
    Field("sprBg", &StatisticItem::sprBg),
    Field("separator", &StatisticItem::separator),
};

namespace {
const ScreenClass<StatisticItem> kStatisticItemClass{"StatisticItem"};

void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}
template <class C>
void Show(const Ref<C>& c, bool on) {
    if (C* o = c.get()) o->gameObject().SetActive(on);
}
}  // namespace

// Returned by reference and shared by all rows, so SetValues can count itself through it.
int& StatisticItem::index() {
    static int filled = 0;
    return filled;
}

std::string StatisticItem::ValueText(const std::string& title, int stored, int max) {
    // The two money counters ignore max. Others add it when it is positive: 7 with max 20 gives
    // "7/20", with max 0 just "7".
    if (title == "TOTAL_MONEY_EARNED" || title == "TOTAL_MONEY_SPENT")
        return CommonScript::GetMoneyString(stored);
    std::string s = std::to_string(stored);
    if (max > 0) s += "/" + std::to_string(max);
    return s;
}

void StatisticItem::SetValues(const std::string& title, int max, bool isTitle, int order,
                              int childCount, bool isLastItem) {
    ++index();
    auto* rect = gameObject().GetComponent<RectTransform>();
    const std::string text = LocalizationManager::i().GetText(title);
    if (isTitle) {
        // The height is multiplied in place, so without this guard a second fill would make the
        // row 2.25 times as tall instead of 1.5.
        if (!init) {
            if (rect) rect->sizeDelta.y *= 1.5f;
            Show(sprTitleBg, true);
            Show(txtMainTitle, true);
            Show(txtValue, false);
            Show(txtTitle, false);
            Show(sprBg, false);
            // The count was raised above, so the first row filled sees 1 and draws no line: there
            // is no section over it. A later heading with childCount 5 gets a line of 5 * 76 = 380
            // units.
            if (index() != 1)
                if (RectTransform* s = separator.get()) {
                    s->gameObject().SetActive(true);
                    s->sizeDelta.y = static_cast<float>(childCount) * kRowStep;
                }
        }
        if (Label* l = txtMainTitle.get()) l->SetText(text);
    } else {
        if (Label* l = txtTitle.get()) l->SetText(text);
        Show(sprBg, order % 2 == 0);
        if (Label* v = txtValue.get())
            v->SetText(ValueText(title, engine().store().GetInt(title), max));
    }
    if (isLastItem)
        if (RectTransform* s = separator.get()) {
            s->gameObject().SetActive(true);
            // One step longer than a heading's line for the same count, and moved down by the
            // row's own height: childCount 3 gives 304 units.
            s->sizeDelta.y = static_cast<float>(childCount + 1) * kRowStep;
            s->anchoredPosition.y = rect ? -rect->sizeDelta.y : 0.0f;
        }
    init = true;
}

}  // namespace sk
