/*
 * Turns the bound framebuffer into PNG files on disk. SaveScreenshot makes the folder, reads the
 * pixels back and hands them to WritePng, so it needs a current GL context with the finished
 * picture still bound. NextScreenshotName only picks a free path and touches neither GL nor the
 * file's contents.
 */
#include "engine/platform/desktop/Screenshot.h"

#include <stb/stb_image_write.h>

#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/platform/desktop/Gl.h"

namespace sk {

std::vector<std::uint8_t> ReadFramebufferRgb(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> rgba(row * static_cast<std::size_t>(height));
    // Four-byte pixels make each row a multiple of four already, so GL adds no padding and row
    // stays width * 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) *
                                  static_cast<std::size_t>(height) * 3);
    // Flips and drops alpha in one go: with height 3, output row 0 comes from GL row 2 and output
    // row 2 from GL row 0.
    for (int y = 0; y < height; ++y) {
        // GL's rows start at the bottom.
        const std::uint8_t* src = rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::uint8_t* dst =
            rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3;
        for (int x = 0; x < width; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    return rgb;
}

bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgb,
              std::string& error) {
    // An empty readback, as from a zero-sized window, ends here with a message.
    if (width <= 0 || height <= 0 ||
        rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        error = "no pixels to write";
        return false;
    }
    if (!stbi_write_png(file.c_str(), width, height, 3, rgb.data(), width * 3)) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

bool SaveScreenshot(const std::string& file, int width, int height, std::string& error) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(file).parent_path();
    // A failure here isn't reported by itself; it shows up when the PNG can't be written.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return WritePng(file, width, height, ReadFramebufferRgb(width, height), error);
}

std::string NextScreenshotName(const std::string& folder) {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    namespace fs = std::filesystem;
    fs::path base = fs::path(folder) / (std::string("screenshot-") + stamp);
    fs::path p = base.string() + ".png";
    std::error_code ec;
    // The stamp counts whole seconds, so a second shot within one gets "-2", the next "-3".
    for (int n = 2; fs::exists(p, ec); ++n) p = base.string() + "-" + std::to_string(n) + ".png";
    return p.string();
}

}  // namespace sk
