// The shipped sounds: every file the sounds README lists is there and is a sound file of a
// sane length, all 25 umpire calls are listed, and the folder holds nothing unlisted.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sk {
namespace {

namespace fs = std::filesystem;

// Checks the sounds README and the sounds folder against each other, reading lengths straight from
// the WAV and Ogg containers without decoding any audio. ReadList turns the README into file names
// plus its raw text, and each test reads it afresh. The two length readers return nothing for a
// file they cannot accept and put the reason in `why`, which the test prints.
const fs::path kSounds = fs::path(SKORVELL_DEFAULT_RESOURCES) / "sounds";

// Binary mode keeps bytes untranslated, which the fixed offsets below rely on. A file that cannot
// be opened gives an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian read, highest byte first: 44 AC 00 00 gives 44100. The cast stops bytes of 0x80
// and up from being sign-extended. The caller must make sure that four bytes exist at `at`.
std::uint32_t U32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}
std::uint16_t U16(const std::string& s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) |
                                      (static_cast<unsigned char>(s[at + 1]) << 8));
}

// Length in seconds of a PCM or float WAV, or nothing with the reason in `why`.
std::optional<double> WavSeconds(const std::string& s, std::string& why) {
    // The size test comes first because compare() throws when its start lies beyond the end of the
    // string.
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) {
        why = "no RIFF/WAVE header";
        return std::nullopt;
    }
    // Zero also means that no fmt chunk has been seen: an accepted one has a rate of at least 8000
    // and a non-zero align.
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= s.size()) {
        const std::string id = s.substr(at, 4);
        const std::uint32_t size = U32(s, at + 4);
        const std::size_t body = at + 8;
        // Checked before the body is read, so the fmt fields below stay inside the string.
        if (body + size > s.size()) {
            why = "chunk '" + id + "' runs past the end of the file";
            return std::nullopt;
        }
        if (id == "fmt ") {
            // The fields read below end at byte 16 of the chunk.
            if (size < 16) {
                why = "short fmt chunk";
                return std::nullopt;
            }
            const std::uint16_t format = U16(s, body), channels = U16(s, body + 2);
            const std::uint32_t rate = U32(s, body + 4);
            const std::uint16_t align = U16(s, body + 12), bits = U16(s, body + 14);
            byteRate = U32(s, body + 8);
            // 1 is PCM, 3 is float and 0xFFFE is the extensible format. The derived fields must
            // agree with the basic ones: 16-bit stereo at 44100 needs an align of 4 and a byte
            // rate of 176400.
            if ((format != 1 && format != 3 && format != 0xFFFE) || channels < 1 || channels > 2 ||
                rate < 8000 || rate > 96000 || bits % 8 != 0 || bits == 0 ||
                align != channels * bits / 8 || byteRate != rate * align) {
                why = "unplayable fmt chunk";
                return std::nullopt;
            }
        } else if (id == "data") {
            if (byteRate == 0) {
                why = "data before fmt";
                return std::nullopt;
            }
            return static_cast<double>(size) / byteRate;
        }
        // RIFF pads odd chunks to an even length without counting the pad byte, so a size of 5
        // moves on by 6.
        at = body + size + (size & 1);
    }
    why = "no data chunk";
    return std::nullopt;
}

// Length in seconds of an Ogg Vorbis file: the last page's granule position over the rate.
std::optional<double> OggSeconds(const std::string& s, std::string& why) {
    // Start of the Vorbis identification header. The rate sits 12 bytes in, after the 7-byte
    // marker, a 4-byte version and the channel count, hence the 16 bytes required.
    const std::size_t id = s.find("\x01vorbis");
    if (s.compare(0, 4, "OggS") != 0 || id == std::string::npos || id + 16 > s.size()) {
        why = "no Ogg Vorbis header";
        return std::nullopt;
    }
    const std::uint32_t rate = U32(s, id + 12);
    const std::size_t last = s.rfind("OggS");
    // The granule position takes bytes 6 to 13 of a page header, so 14 bytes must be present.
    if (rate < 8000 || rate > 96000 || last + 14 > s.size()) {
        why = "bad Vorbis rate or last page";
        return std::nullopt;
    }
    // Little-endian count of samples up to the end of the page: 88200 at a rate of 44100 is 2 s.
    std::uint64_t granule = 0;
    for (int i = 7; i >= 0; --i)
        granule = (granule << 8) | static_cast<unsigned char>(s[last + 6 + i]);
    return static_cast<double>(granule) / rate;
}

// `files` keeps table order and repeats, so that a name listed twice can be reported; `text`
// serves the searches for clip names.
struct Listed {
    std::vector<std::string> files;  // relative to the sounds folder
    std::string text;
};

// The first cell of each table row, when it names a sound file in backticks.
Listed ReadList() {
    Listed list;
    list.text = ReadAll(kSounds / "README.md");
    std::size_t start = 0;
    while (start < list.text.size()) {
        std::size_t end = list.text.find('\n', start);
        if (end == std::string::npos) end = list.text.size();
        const std::string line = list.text.substr(start, end - start);
        start = end + 1;
        // A starts-with test. For "| `click.wav` |" the name begins at 3 and the closing backtick
        // is at 12, leaving nine characters.
        if (line.rfind("| `", 0) != 0) continue;
        const std::size_t close = line.find('`', 3);
        if (close == std::string::npos) continue;
        const std::string name = line.substr(3, close - 3);
        const std::string ext = fs::path(name).extension().string();
        if (ext == ".wav" || ext == ".ogg") list.files.push_back(name);
    }
    return list;
}

TEST(SoundFilesTest, EveryListedFileIsASoundOfSaneLength) {
    const Listed list = ReadList();
    // Without this an empty list would pass, as the loop would check nothing.
    ASSERT_FALSE(list.files.empty()) << "no sound files listed in " << kSounds / "README.md";
    std::set<std::string> seen;
    for (const std::string& name : list.files) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(seen.insert(name).second) << "listed twice";
        const fs::path file = kSounds / name;
        ASSERT_TRUE(fs::is_regular_file(file)) << "missing";
        const std::string bytes = ReadAll(file);
        std::string why;
        const std::optional<double> seconds =
            file.extension() == ".wav" ? WavSeconds(bytes, why) : OggSeconds(bytes, why);
        // Fatal, because the length is dereferenced just below.
        ASSERT_TRUE(seconds.has_value()) << why;
        EXPECT_GT(*seconds, 0.03);  // the shortest, the button click, is 35 ms
        EXPECT_LT(*seconds, 40.0);
    }
}

TEST(SoundFilesTest, AllUmpireCallsAndNamedClipsAreListed) {
    const Listed list = ReadList();
    // Searches the whole README text, so a call may be named in any column or in prose.
    for (int i = 0; i < 25; ++i)
        EXPECT_NE(list.text.find("`refereeVoice[" + std::to_string(i) + "]`"), std::string::npos)
            << "umpire call " << i;
    for (const char* clip :
         {"`sndCrowd[0]`", "`sndCrowd[1]`", "`ballHit[0]`", "`ballDrop[0]`", "`sndSteps[0]`",
          "`sndSteps[1]`", "`sndSteps[2]`", "`sndCoinSpin`", "`menuMusic`", "`sndClick`"})
        EXPECT_NE(list.text.find(clip), std::string::npos) << clip;
}

TEST(SoundFilesTest, NothingInTheFolderGoesUnlisted) {
    const Listed list = ReadList();
    const std::set<std::string> listed(list.files.begin(), list.files.end());
    for (const auto& entry : fs::recursive_directory_iterator(kSounds)) {
        if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
        // Relative with forward slashes on each platform, so files in subfolders compare equal to
        // names written that way in the README.
        const std::string name = fs::relative(entry.path(), kSounds).generic_string();
        EXPECT_TRUE(listed.count(name)) << name << " is not in the sounds README";
    }
}

}  // namespace
}  // namespace sk
