// Test bed for the UI model: a fresh engine with a given screen, pointer routing installed,
// and input fed from a hook at the start of the next frame, as a backend would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace sk::test {

inline EngineConfig ScreenConfig(int width, int height) {
    EngineConfig c;
    c.seed = 1;
    c.screenWidth = width;
    c.screenHeight = height;
    return c;
}

struct UiWorld {
    explicit UiWorld(int width = 1920, int height = 1080) : engine(ScreenConfig(width, height)) {
        EventSystem::Install(engine);
        engine.AddInputHook([this](Engine& e) {
            auto events = std::move(pending);
            pending.clear();
            for (auto& f : events) f(e.input);
        });
    }

    // One frame, with these input events arriving first.
    void Frame(std::function<void(Input&)> events = {}) {
        if (events) pending.push_back(std::move(events));
        engine.Step(1.0f / 60.0f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void MouseDown(glm::vec2 p) {
        Frame([p](Input& in) { in.PointerDown(p); });
    }
    void MouseMove(glm::vec2 p) {
        Frame([p](Input& in) { in.PointerMove(p); });
    }
    void MouseUp(glm::vec2 p) {
        Frame([p](Input& in) { in.PointerUp(p); });
    }
    void MouseTap(glm::vec2 p) {
        MouseDown(p);
        MouseUp(p);
    }
    // What a scripted tap does: the mouse and finger 0 together, down then up.
    void ScriptTap(glm::vec2 p) {
        Frame([p](Input& in) {
            in.PointerDown(p);
            in.TouchDown(0, p);
        });
        Frame([p](Input& in) {
            in.PointerUp(p);
            in.TouchUp(0, p);
        });
    }

    Engine engine;
    std::vector<std::function<void(Input&)>> pending;
};

inline glm::vec2 Centre(const RectTransform& rt) {
    return rt.ScreenRect().center();
}

inline void ExpectRect(const Rect& r, float x, float y, float w, float h, float tol = 1e-3f) {
    EXPECT_NEAR(r.x, x, tol);
    EXPECT_NEAR(r.y, y, tol);
    EXPECT_NEAR(r.width, w, tol);
    EXPECT_NEAR(r.height, h, tol);
}

}  // namespace sk::test
