// The court files' key = value lines and the pieces of their values.
#include "game/templates/CourtFile.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/resources/Resources.h"
#include "engine/resources/TextReport.h"

namespace sk {

// Turns "key = value" text into calls of a callback and collects what cannot be read in a list the
// caller owns, which must outlive the CourtFile. Read loads the text and hands it to ReadText,
// which keeps the current line number in line_ during the callback so that Bad can name the line.
// The static helpers take values apart without touching that state.
bool CourtFile::Read(const Resources& resources, const Entry& entry) {
    const auto text = resources.LoadText(path_);
    if (!text) {
        faults_.push_back(std::string(path_) + ": missing");
        return false;
    }
    ReadText(*text, entry);
    return true;
}

void CourtFile::ReadText(const std::string& text, const Entry& entry) {
    std::stringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        // The first '=' splits the line, so a value may hold more of them.
        const auto eq = t.find('=');
        if (eq == std::string::npos) {
            faults_.push_back(std::string(path_) + ":" + std::to_string(number) + ": " +
                              QuoteForLog(t) + " is not key = value");
            continue;
        }
        line_ = number;
        entry(Trim(t.substr(0, eq)), Trim(t.substr(eq + 1)));
        line_ = 0;
    }
}

void CourtFile::Bad(const std::string& key, const std::string& what) {
    const std::string where = line_ > 0 ? ":" + std::to_string(line_) : "";
    // A key of plain characters as it is; anything else quoted and escaped.
    const std::string quoted = QuoteForLog(key);
    // Quoting that added nothing but the two quote marks means there was nothing to escape.
    const bool plain = quoted == "\"" + key + "\"";
    faults_.push_back(std::string(path_) + where + ": " + (plain ? key : quoted) + ": " + what);
}

std::string CourtFile::Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// An empty part between commas is kept, so "1,,2" gives three parts and Numbers then fails on the
// middle one.
std::vector<std::string> CourtFile::Split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ',')) out.push_back(Trim(part));
    return out;
}

bool CourtFile::Number(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    // Text left after the number, as in "1.5m", fails here, and so do "nan", "inf" and a value too
    // large for a float, which strtof returns as infinity.
    if (!end || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool CourtFile::Numbers(const std::string& text, std::size_t count, std::vector<float>& out) {
    const auto parts = Split(text);
    if (parts.size() != count) return false;
    std::vector<float> read(count, 0.0f);
    for (std::size_t k = 0; k < count; ++k)
        if (!Number(parts[k], read[k])) return false;
    out = std::move(read);
    return true;
}

}  // namespace sk
