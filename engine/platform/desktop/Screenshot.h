// Reading the drawn frame back and saving it as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sk {

// The bound framebuffer's pixels as RGB, top row first (as picture files keep them).
std::vector<std::uint8_t> ReadFramebufferRgb(int width, int height);
// Writes RGB pixels (top row first); false with a message when the file can't be written.
bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgb,
              std::string& error);
// Reads the framebuffer and writes it; creates the folder when needed.
bool SaveScreenshot(const std::string& file, int width, int height, std::string& error);
// "screenshot-20260515-100000.png" in folder, numbered when that name is taken.
std::string NextScreenshotName(const std::string& folder);

}  // namespace sk
