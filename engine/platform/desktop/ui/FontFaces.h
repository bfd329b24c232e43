// The two text faces of the interface (DejaVu Sans regular and bold, found through
// fontconfig) with their metrics and advances, shared by every renderer in the process.
// Advances are kept in em units so one layout scales exactly to any pixel size.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// FreeType's own handle types, declared here so users of this header need no FreeType
// include path.
typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace sk {

// Vertical metrics of a face, in em units (multiply by the pixel size).
struct FaceMetrics {
    float ascender = 0.76f;
    float descender = -0.24f;  // negative: below the baseline
    float lineHeight = 1.0f;
    float underlinePosition = -0.1f;  // centre of the stroke, negative: below the baseline
    float underlineThickness = 0.05f;
};

class FontFaces {
public:
    enum Face { Regular = 0, Bold = 1 };
    static constexpr int kFaceCount = 2;

    struct CharInfo {
        std::uint32_t glyph = 0;  // glyph index in the face
        float advance = 0.0f;     // em units
    };

    // Loaded on first use. Missing fonts leave the faces empty: text is then measured with
    // a nominal advance and not drawn.
    static FontFaces& Shared();

    FontFaces();
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    bool loaded(int face) const { return faces_[face] != nullptr; }
    // The face that really draws `face`: regular stands in for a missing bold face.
    int Usable(int face) const { return (face == Bold && !faces_[Bold]) ? Regular : face; }
    const FaceMetrics& metrics(int face) const { return metrics_[face]; }
    const std::string& file(int face) const { return files_[face]; }
    FT_Face face(int face) const { return faces_[face]; }

    // The glyph that draws cp in Usable(face): characters the face lacks get the replacement glyph,
    // so they look the same as malformed text.
    const CharInfo& Char(int face, char32_t cp);
    // True when the face has a glyph of its own for cp.
    bool Covers(int face, char32_t cp) const;

    // Weights of 600 and above use the bold face.
    static int FaceForWeight(int weight) { return weight >= 600 ? Bold : Regular; }

private:
    CharInfo Lookup(int face, char32_t cp) const;

    // Latin and Cyrillic are looked up in a flat table; the rest in a map.
    static constexpr char32_t kDirectRange = 0x500;

    FT_Library library_ = nullptr;
    FT_Face faces_[kFaceCount] = {nullptr, nullptr};
    std::string files_[kFaceCount];
    FaceMetrics metrics_[kFaceCount];
    std::vector<CharInfo> direct_[kFaceCount];
    std::vector<bool> directKnown_[kFaceCount];
    std::unordered_map<char32_t, CharInfo> other_[kFaceCount];
    CharInfo replacement_[kFaceCount];
};

}  // namespace sk
