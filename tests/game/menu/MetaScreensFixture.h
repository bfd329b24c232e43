// A booted game with a wheel, a reward calendar and deals cards of its own, built from
// plain objects the way their layouts lay them out, so their rules can be stepped.
#pragma once

#include <string>

#include "engine/ui/Label.h"
#include "game/menu/BtnDeal.h"
#include "game/menu/DailyReward.h"
#include "game/menu/DailyRewardItem.h"
#include "game/menu/LuckyWheel.h"
#include "tests/game/state/StateFixture.h"

namespace sk::test {

class MetaScreensTest : public StateTest {
protected:
    GameObject& Child(GameObject& parent, const std::string& name, bool active = true) {
        GameObject& g = engine->CreateObject(name, &parent);
        g.SetActive(active);
        return g;
    }
    Label& Text(GameObject& parent, const std::string& name) {
        return Child(parent, name).AddComponent<Label>();
    }

    // A hidden wheel with every screen part it drives; Show() opens it.
    LuckyWheel& MakeWheel() {
        GameObject& root = engine->CreateObject("luckyWheel");
        root.SetActive(false);
        LuckyWheel& w = root.AddComponent<LuckyWheel>();
        GameObject& wheel = Child(root, "tWheel");
        for (int k = 0; k < LuckyWheel::SEGMENTS; ++k)
            w.valueTexts.emplace_back(&Text(wheel, "value" + std::to_string(k)));
        w.tWheel = &wheel;
        w.tLineAnim = &Child(root, "rays");
        w.arrow = &Child(root, "arrow");
        w.arrow->AddComponent<LuckyWheelArrow>().luckyWheel = &w;
        w.selectBg = &Child(root, "selectBg");
        w.btnActive = &Child(root, "btnActive");
        w.btnInactive = &Child(root, "btnInactive");
        w.btnVideo = &Child(root, "btnVideo", false);
        w.txtCounter = &Text(*w.btnInactive, "txtCounter");
        w.txtCounter2 = &Text(*w.btnInactive, "txtCounter2");
        w.txtCounterReduced = &Text(*w.btnInactive, "txtCounterReduced");
        w.txtCounterReduced2 = &Text(*w.btnInactive, "txtCounterReduced2");
        return w;
    }
    void Show(Component& screen, bool shown = true) { screen.gameObject().SetActive(shown); }

    // A hidden calendar whose tiles are plain objects with the parts a tile template has.
    DailyReward& MakeCalendar() {
        GameObject& root = engine->CreateObject("dailyReward");
        root.SetActive(false);
        DailyReward& d = root.AddComponent<DailyReward>();
        d.grid = &Child(root, "grid");
        d.rewardPrefab = [this](GameObject& grid) {
            GameObject& tile = Child(grid, "tile");
            DailyRewardItem& item = tile.AddComponent<DailyRewardItem>();
            item.txtDay = &Text(tile, "txtDay");
            item.txtValue = &Text(tile, "txtValue");
            item.claimed = &Child(tile, "claimed");
            item.unclaimed = &Child(tile, "unclaimed");
            item.arrowsAnim = &Child(tile, "arrowsAnim", false);
            return &item;
        };
        return d;
    }

    // A hidden card with both faces and, for the free bottle, its claim group.
    BtnDeal& MakeCard(const std::string& name) {
        GameObject& root = engine->CreateObject("deal_" + name);
        root.SetActive(false);
        BtnDeal& c = root.AddComponent<BtnDeal>();
        c.IAPName = name;
        c.front = &Child(root, "front");
        c.back = &Child(root, "back");
        c.txt_backInfo = &Text(*c.back, "txt_backInfo");
        c.txtState = &Text(*c.front, "txtState");
        GameObject& claim = Child(*c.front, "btnClaim");
        for (const char* part : {"icon", "iconNoWifi", "Text1", "Text2"}) Text(claim, part);
        return c;
    }
    bool Active(const Ref<GameObject>& g) const { return g && g->activeSelf(); }
    bool Active(GameObject* g) const { return g && g->activeSelf(); }
};

}  // namespace sk::test
