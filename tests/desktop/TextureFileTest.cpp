// Picture files into textures: the file's top row becomes the texture's last row, and a
// broken file is a message, not a crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/desktop/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace sk {
namespace {

TEST(TextureFileTest, ReleasedPixelsReadBlackUntilSetAgain) {
    Texture t(4, 2, Color32{10, 20, 30, 255});
    t.ReleasePixels();
    EXPECT_TRUE(t.pixelsReleased());
    EXPECT_TRUE(t.GetPixels32().empty());
    EXPECT_EQ(t.GetPixel32(1, 1), (Color32{0, 0, 0, 0}));
    t.SetPixel32(1, 1, Color32{1, 2, 3, 4});  // ignored, nothing to write into
    EXPECT_FALSE(t.SetPixels32(std::vector<Color32>(3)));
    ASSERT_TRUE(t.SetPixels32(std::vector<Color32>(8, Color32{5, 6, 7, 8})));
    EXPECT_FALSE(t.pixelsReleased());
    EXPECT_EQ(t.GetPixel32(3, 1), (Color32{5, 6, 7, 8}));
    t.ReleasePixels();
    t.Fill(Color32{9, 9, 9, 9});
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{9, 9, 9, 9}));
}

TEST(TextureFileTest, PngLoadsBottomRowFirstAndBadFilesAreRefused) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("skorvell_tex_" + std::to_string(::getpid()));
    fs::create_directories(dir / "textures");
    // 2 x 2, top row red then green, bottom row blue then white.
    std::vector<std::uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    std::string error;
    ASSERT_TRUE(WritePng((dir / "textures" / "tiny.png").string(), 2, 2, rgb, error)) << error;

    Resources res;
    res.SetRoot(dir.string());
    auto tex = Texture::Load(res, "textures/tiny");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 2);
    EXPECT_EQ(tex->GetPixel32(0, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(tex->GetPixel32(1, 1), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(tex->GetPixel32(0, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(tex->name, "textures/tiny");

    std::ofstream(dir / "textures" / "junk.png") << "not a picture";
    EXPECT_EQ(Texture::Load(res, "textures/junk"), nullptr);
    EXPECT_EQ(Texture::Load(res, "textures/none"), nullptr);
    EXPECT_EQ(Texture::LoadFile((dir / "textures" / "junk.png").string(), &error), nullptr);
    EXPECT_FALSE(error.empty());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sk
