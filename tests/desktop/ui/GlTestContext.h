// A hidden window with an OpenGL 3.3 core context and an offscreen framebuffer to draw the
// interface into and read back, for pixel tests under the offscreen video driver.
#pragma once

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace sk::test {

// Gives pixel tests an OpenGL 3.3 core context on a hidden window, and a texture to draw into and
// read back. The context is made on the first Get and shared by the whole process; its constructor
// stops at the first failure and keeps the message, which makes ok() false. An OffscreenTarget
// needs that context and leaves its framebuffer bound with a matching viewport. Its check, clear
// and read act on whichever framebuffer is bound at the time, so a second target takes over from
// the first.
class GlTestContext {
public:
    // Opens the window once per process; empty error when it worked.
    static GlTestContext& Get() {
        static GlTestContext context;
        return context;
    }
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    GlTestContext() {
        // The last argument 0 keeps a driver already set in the environment. SDL reads the
        // variable when video starts, so this comes first.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("SDL_Init: ") + SDL_GetError();
            return;
        }
        // SDL uses these attributes when it creates the window and the context, so they are set
        // before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window_ = SDL_CreateWindow("ui test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            error_ = std::string("SDL_CreateWindow: ") + SDL_GetError();
            return;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) error_ = std::string("SDL_GL_CreateContext: ") + SDL_GetError();
    }
    ~GlTestContext() {
        // The context goes before its window; either may be null after a failed start.
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string error_;
};

// A colour target of a given size, bound while it lives.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height) : width_(width), height_(height) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The default filter for shrinking expects mipmaps, which this texture does not have.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        glViewport(0, 0, width, height);
    }
    ~OffscreenTarget() {
        // Binds the window's own framebuffer, not a target that was bound earlier.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
    }
    bool complete() const {
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    void Clear(float r = 0, float g = 0, float b = 0) {
        // A scissor box left on would limit glClear to its rectangle.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Pixels bottom row first, RGBA.
    struct Image {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
        const std::uint8_t* at(int x, int y) const {
            // Four bytes a pixel, rows without gaps: in a 640 wide image the pixel (1, 2) starts
            // at byte 5124. The coordinates are not checked.
            return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        }
    };
    Image Read() const {
        Image img{width_, height_,
                  std::vector<std::uint8_t>(static_cast<std::size_t>(width_) * height_ * 4)};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
        return img;
    }

private:
    int width_, height_;
    GLuint texture_ = 0, framebuffer_ = 0;
};

}  // namespace sk::test
