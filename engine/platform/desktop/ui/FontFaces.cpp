/*
 * Finds a regular and a bold font file by name, opens them with FreeType and answers which glyph
 * draws a character and how wide it is. The constructor does the loading: it resolves each pattern
 * to a path, converts the metrics to em units and settles the replacement glyph. Char then fills
 * its caches one character at a time through Lookup, while Covers asks the face directly. A face
 * that fails to load stays null, and these three check for that before they touch it.
 */
#include "engine/platform/desktop/ui/FontFaces.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "engine/platform/desktop/ui/Utf8.h"
#include "engine/services/Log.h"

namespace sk {
namespace {

#ifdef __EMSCRIPTEN__
// The browser has no font service: the page's data package carries both faces.
std::string MatchFont(const char* pattern, std::string& family) {
    family = "DejaVu Sans";
    return std::string_view(pattern).find("bold") != std::string_view::npos
               ? "/fonts/DejaVuSans-Bold.ttf"
               : "/fonts/DejaVuSans.ttf";
}
#else
// The file fontconfig picks for a pattern, or empty.
std::string MatchFont(const char* pattern, std::string& family) {
    if (!FcInit()) return {};
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return {};
    // FcFontMatch expects a pattern that has been through both substitutions: they apply the
    // configured aliases and fill in the properties left unset.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::string file;
    if (match) {
        FcChar8* value = nullptr;
        // The string belongs to the matched pattern, so it is copied out before FcPatternDestroy.
        if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch && value)
            file = reinterpret_cast<const char*>(value);
        if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch && value)
            family = reinterpret_cast<const char*>(value);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return file;
}
#endif

}  // namespace

FontFaces& FontFaces::Shared() {
    static FontFaces faces;
    return faces;
}

FontFaces::FontFaces() {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        Log::Error("text: FreeType could not start; labels will not be drawn");
        return;
    }
    static const char* const kPatterns[kFaceCount] = {"DejaVu Sans", "DejaVu Sans:bold"};
    for (int f = 0; f < kFaceCount; ++f) {
        std::string family;
        std::string file = MatchFont(kPatterns[f], family);
        if (file.empty() || FT_New_Face(library_, file.c_str(), 0, &faces_[f]) != 0) {
            // The caches of this face stay unsized from here on, so Char has to test the handle
            // before it indexes them.
            faces_[f] = nullptr;
            Log::Error(std::string("text: no font for \"") + kPatterns[f] + "\"");
            continue;
        }
        // fontconfig returns its closest match even when the family is not installed. rfind at
        // position 0 makes this a prefix test.
        if (family.rfind("DejaVu Sans", 0) != 0)
            Log::Warn("text: \"" + std::string(kPatterns[f]) + "\" resolved to " + family);
        files_[f] = file;
        FT_Face face = faces_[f];
        // FreeType reports these metrics in font units. Dividing by the units per em gives em
        // values: 1024 units in a 2048-unit face become 0.5.
        const float em = static_cast<float>(face->units_per_EM ? face->units_per_EM : 2048);
        FaceMetrics& m = metrics_[f];
        m.ascender = static_cast<float>(face->ascender) / em;
        m.descender = static_cast<float>(face->descender) / em;
        m.lineHeight = static_cast<float>(face->height) / em;
        if (face->underline_thickness > 0) {
            m.underlineThickness = static_cast<float>(face->underline_thickness) / em;
            m.underlinePosition = static_cast<float>(face->underline_position) / em;
        }
        direct_[f].assign(kDirectRange, CharInfo{});
        directKnown_[f].assign(kDirectRange, false);
        // The face's own replacement character, else a question mark, else the empty box.
        CharInfo rep = Lookup(f, utf8::kReplacement);
        if (rep.glyph == 0) rep = Lookup(f, U'?');
        if (rep.glyph == 0) {
            // Lookup returns early with a zero advance for glyph 0, so the width of the empty box
            // is read here.
            FT_Fixed adv = 0;
            FT_Get_Advance(face, 0, FT_LOAD_NO_SCALE, &adv);
            rep.advance = static_cast<float>(adv) / em;
        }
        replacement_[f] = rep;
    }
    // A missing bold face falls back to the regular one.
    if (!faces_[Bold] && faces_[Regular]) Log::Warn("text: bold face missing, using regular");
}

FontFaces::~FontFaces() {
    // The faces belong to the library and have to be released before it.
    for (FT_Face& f : faces_)
        if (f) FT_Done_Face(f);
    if (library_) FT_Done_FreeType(library_);
}

FontFaces::CharInfo FontFaces::Lookup(int f, char32_t cp) const {
    CharInfo info;
    FT_Face face = faces_[f];
    if (!face) return info;
    info.glyph = FT_Get_Char_Index(face, static_cast<FT_ULong>(cp));
    if (info.glyph == 0) return info;
    FT_Fixed adv = 0;
    if (FT_Get_Advance(face, info.glyph, FT_LOAD_NO_SCALE, &adv) == 0)
        info.advance = static_cast<float>(adv) / static_cast<float>(face->units_per_EM);
    return info;
}

bool FontFaces::Covers(int f, char32_t cp) const {
    // Asks FreeType rather than Char, which would answer with the replacement and hide the gap.
    f = Usable(f);
    return faces_[f] && FT_Get_Char_Index(faces_[f], static_cast<FT_ULong>(cp)) != 0;
}

const FontFaces::CharInfo& FontFaces::Char(int f, char32_t cp) {
    f = Usable(f);
    if (!faces_[f]) {
        // No font at all: a nominal advance keeps measuring sane.
        static const CharInfo kNominal{0, 0.5f};
        return kNominal;
    }
    // References returned from here survive later calls: the flat table keeps its size after
    // construction, and an unordered_map does not move its elements when it rehashes. Misses are
    // stored too, as the replacement, so a character is looked up once.
    if (cp < kDirectRange) {
        if (!directKnown_[f][cp]) {
            CharInfo info = Lookup(f, cp);
            direct_[f][cp] = info.glyph ? info : replacement_[f];
            directKnown_[f][cp] = true;
        }
        return direct_[f][cp];
    }
    auto it = other_[f].find(cp);
    if (it == other_[f].end()) {
        CharInfo info = Lookup(f, cp);
        it = other_[f].emplace(cp, info.glyph ? info : replacement_[f]).first;
    }
    return it->second;
}

}  // namespace sk
