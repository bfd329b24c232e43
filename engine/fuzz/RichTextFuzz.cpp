// Fuzzes the label markup parser: any bytes must parse, and the runs must hold together.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ui/RichText.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const std::vector<sk::TextRun> runs = sk::ParseRichText(source);
    const std::string plain = sk::PlainText(source);

    std::string joined;  // what the runs show, breaks as '\n'
    std::string shown;   // the text runs alone, which are bytes of the source kept in order
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const sk::TextRun& run = runs[i];
        Check(run.style.weight >= 100 && run.style.weight <= 900);
        Check(run.style.hasColor || run.style.rgba == 0xFFFFFFFF);
        switch (run.kind) {
            case sk::TextRun::Text:
                Check(!run.text.empty());
                Check(i == 0 || runs[i - 1].kind != sk::TextRun::Text ||
                      !(runs[i - 1].style == run.style));
                joined += run.text;
                shown += run.text;
                break;
            case sk::TextRun::Sprite:
                Check(run.sprite >= 0 && run.text.empty());
                break;
            case sk::TextRun::LineBreak:
                Check(run.text.empty());
                joined += '\n';
                ++breaks;
                break;
        }
    }
    Check(plain == joined);
    Check(plain.size() <= source.size());
    Check(shown.size() + breaks <= source.size());
    // Every run costs at least one byte of source, so the output stays linear in the input.
    Check(runs.size() <= source.size());

    std::size_t at = 0;
    for (char c : shown) {
        at = source.find(c, at);
        Check(at != std::string_view::npos);
        ++at;
    }

    // Without a '<' nothing can be a tag, so the text comes back as it went in.
    if (source.find('<') == std::string_view::npos) Check(plain == source);
    return 0;
}
