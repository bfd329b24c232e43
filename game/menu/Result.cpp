// Match result window.
#include "game/menu/Result.h"

namespace sk {

// not yet: every operation below is a placeholder.
void Result::Awake() {}
void Result::ShowResult(bool _win) {
    win = _win;
}
void Result::ShowTitle(float) {}
void Result::ShowButtons(float) {}
void Result::ShowIcon(float) {}
void Result::HideWhiteBg(float) {}
void Result::LerpMoney() {}
void Result::Retry() {}
void Result::Next() {}
void Result::ProgresCareer(bool) {}
Task Result::LerpMoneySequence() {
    co_return;
}
Task Result::CupWonPage() {
    co_return;
}
void Result::SetTitle(const std::string&) {}

}  // namespace sk
