/*
 * A changed text only marks the parsed results stale; the first read of runs or plain text
 * rebuilds both together, so they always match.
 */
#include "engine/ui/Label.h"

namespace sk {

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    parsed_ = false;
    ++revision_;
}

const std::string& Label::plainText() const {
    if (!parsed_) runs();
    return plain_;
}

const std::vector<TextRun>& Label::runs() const {
    if (!parsed_) {
        runs_ = ParseRichText(text_);
        plain_ = PlainText(text_);
        parsed_ = true;
    }
    return runs_;
}

}  // namespace sk
