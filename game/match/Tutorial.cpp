// Tutorial hint panel and step counter.
#include "game/match/Tutorial.h"

namespace sk {

// not yet: the panel, the hand animation and the step table are placeholders.
void Tutorial::Awake() {}
void Tutorial::OnEnable() {}
void Tutorial::Update() {}
void Tutorial::NextStep() {
    ++step;
}
void Tutorial::ShowPanel(bool show) {
    gameObject().SetActive(show);
}

}  // namespace sk
