// The court models as a player sees them from behind the baseline: the court's own colour
// just short of the net, white lines where the lines are. Set SKORVELL_COURT_SHOTS to a
// folder to keep the pictures (court_N.png from the match view, _intro, _close and _far
// from the other views), and SKORVELL_COURT_FRAMES to a frame count to print how long a
// frame of each court takes to draw, whole and without each of its parts.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/FrameRenderer.h"
#include "engine/platform/desktop/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/templates/CourtData.h"
#include "game/templates/CourtVisuals.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace sk {
namespace {

using test::Picture;

constexpr int kW = 1280, kH = 720;

class CourtVisualsRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseHeadlessDrivers();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        const WindowOptions o = test::TestWindow(kW, kH);
        std::string error;
        ASSERT_TRUE(window.Open(o, error)) << error;
        ASSERT_TRUE(renderer.Init(error)) << error;
    }
    void TearDown() override {
        renderer.Shutdown();
        window.Close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    static EngineConfig Config() {
        EngineConfig c;
        c.headless = false;
        c.screenWidth = kW;
        c.screenHeight = kH;
        return c;
    }

    // A court with the match's view and sun.
    static Camera& Scene(Engine& engine, int model) {
        engine.Build([model](Engine& e, GameObject*) -> GameObject& {
            GameObject& court = e.CreateObject("court_" + std::to_string(model));
            BuildCourtVisuals(e, court, model);
            return court;
        });
        GameObject& cg = engine.CreateObject("MainCamera");
        cg.transform().localPosition = {0.0f, 6.5f, -19.0f};
        cg.transform().LookAt({0.0f, 0.0f, 2.0f});
        auto& cam = cg.AddComponent<Camera>();
        cam.fieldOfView = 50.0f;
        cam.farClipPlane = 300.0f;
        cam.backgroundColor = {0.48f, 0.68f, 0.88f, 1.0f};
        GameObject& sun = engine.CreateObject("Sun");
        sun.transform().SetEulerAngles({52.0f, -35.0f, 0.0f});
        auto& light = sun.AddComponent<Light>();
        light.color = {1.0f, 0.96f, 0.88f, 1.0f};
        light.ambientColor = {0.46f, 0.48f, 0.53f, 1.0f};
        return cam;
    }

    Picture Draw(Engine& engine) {
        renderer.Draw(engine, kW, kH);
        return Picture{kW, kH, ReadFramebufferRgb(kW, kH)};
    }

    // The picture's pixel at a point of the court floor.
    static glm::ivec3 At(const Picture& p, const Camera& cam, glm::vec3 world) {
        const glm::vec3 s = cam.WorldToScreenPoint(world);
        return p.At(std::clamp(static_cast<int>(s.x), 0, kW - 1),
                    std::clamp(static_cast<int>(s.y), 0, kH - 1));
    }

    // A flat colour lit by the test's sun, facing up.
    static glm::ivec3 LitFloor(glm::vec4 c) {
        const glm::vec3 toLight = -(EulerToQuat({52.0f, -35.0f, 0.0f}) * glm::vec3(0, 0, 1));
        const float ndl = std::max(0.0f, toLight.y);
        const glm::vec3 lit =
            glm::vec3(c) * (glm::vec3(0.46f, 0.48f, 0.53f) + glm::vec3(1.0f, 0.96f, 0.88f) * ndl);
        return test::Bytes(glm::min(lit, glm::vec3(1.0f)));
    }

    // Not a check: numbers to read when tuning, as the frame benchmark prints them.
    void PrintFrameTimes(Engine& engine, int model, int frames) {
        auto cpuNow = [] {
            timespec ts{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
            return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
        };
        auto measure = [&](const char* what) {
            std::vector<double> wall, cpu;
            for (int k = 0; k < std::max(1, frames); ++k) {
                const auto t0 = std::chrono::steady_clock::now();
                const double c0 = cpuNow();
                renderer.Draw(engine, kW, kH);
                glFinish();
                cpu.push_back(cpuNow() - c0);
                wall.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count());
            }
            std::sort(wall.begin(), wall.end());
            std::sort(cpu.begin(), cpu.end());
            // The fastest frame says most about the drawing itself on a busy machine.
            std::printf(
                "court_%d%s: frame %.2f ms fastest, %.2f median, %.2f cpu ms (all threads) at "
                "%dx%d (%s)\n",
                model, what, wall.front(), wall[wall.size() / 2], cpu[cpu.size() / 2], kW, kH,
                window.rendererName().c_str());
        };
        measure("");
        // What each part costs: the frame without it.
        GameObject* visual = engine.Find("court_" + std::to_string(model) + "/visual");
        for (const auto& part : visual->children()) {
            if (part->name == "spots") continue;
            part->SetActive(false);
            measure((" without " + part->name).c_str());
            part->SetActive(true);
        }
    }

    // The match view's picture, then the opening view, the close view at the chair and a
    // long lens on the far end.
    void SavePictures(Engine& engine, Camera& cam, const Picture& matchView, int model,
                      const std::string& folder) {
        struct View {
            const char* name;
            glm::vec3 eye, at;
            float fov;
        } views[] = {{"", {0.0f, 6.5f, -19.0f}, {0.0f, 0.0f, 2.0f}, 50.0f},
                     {"_intro", {22.0f, 14.0f, -24.0f}, {0.0f, 0.0f, 0.0f}, 45.0f},
                     {"_close", {9.5f, 2.6f, -5.5f}, {5.7f, 1.3f, 0.0f}, 40.0f},
                     {"_far", {0.0f, 6.5f, -19.0f}, {-1.5f, 0.5f, 13.0f}, 14.0f},
                     {"_view", {}, {}, 0.0f}};
        // SKORVELL_COURT_VIEW="x,y,z,at x,at y,at z,fov" adds a view of one's own.
        View& own = views[4];
        const char* asked = std::getenv("SKORVELL_COURT_VIEW");
        if (asked)
            std::sscanf(asked, "%f,%f,%f,%f,%f,%f,%f", &own.eye.x, &own.eye.y, &own.eye.z,
                        &own.at.x, &own.at.y, &own.at.z, &own.fov);
        for (const View& v : views) {
            if (v.fov <= 0.0f) continue;
            cam.transform().localPosition = v.eye;
            cam.transform().LookAt(v.at);
            cam.fieldOfView = v.fov;
            const Picture shot = v.name[0] ? Draw(engine) : matchView;
            std::string error;
            const std::string file = folder + "/court_" + std::to_string(model) + v.name + ".png";
            EXPECT_TRUE(WritePng(file, kW, kH, shot.rgb, error)) << error;
        }
    }

    DesktopWindow window;
    FrameRenderer renderer;
};

TEST_F(CourtVisualsRenderTest, EachCourtShowsItsSurfaceAndWhiteLines) {
    const char* shots = std::getenv("SKORVELL_COURT_SHOTS");
    const char* frames = std::getenv("SKORVELL_COURT_FRAMES");
    for (int model = 0; model < CourtVisualsData::MODEL_COUNT; ++model) {
        SCOPED_TRACE(model);
        Engine engine(Config());
        Camera& cam = Scene(engine, model);
        const CourtLook& look = GetCourtVisualsData(engine).courts[static_cast<std::size_t>(model)];
        const CourtData& court = GetCourtData(engine);
        const float base = std::abs(court.Marker("BaseLine1").z);
        const float singles = std::abs(court.Marker("RightSideLine").x);
        Picture p = Draw(engine);

        // Just short of the net, in a service box: the court's colour (noise and mowing
        // stripes move it a little).
        const glm::ivec3 box = At(p, cam, {2.0f, 0.0f, -1.5f});
        const int spread =
            8 + static_cast<int>(255.0f * (look.stripe * 0.5f + look.grain + look.blotch));
        EXPECT_TRUE(test::Near(box, LitFloor(look.court), spread))
            << box << " expected " << LitFloor(look.court);

        // The middle of the near baseline (painted) and of the near singles side line (a quad).
        for (glm::vec3 onLine :
             {glm::vec3(2.0f, 0.0f, -base + 0.05f), glm::vec3(singles - 0.025f, 0.0f, -8.5f)}) {
            const glm::ivec3 line = At(p, cam, onLine);
            EXPECT_GT(std::min({line.x, line.y, line.z}), 215)
                << line << " at x " << onLine.x << ", z " << onLine.z;
        }

        const auto& stats = renderer.scene().stats();
        std::printf("court_%d: %d draws, %d triangles drawn\n", model, stats.drawCalls,
                    stats.triangles);
        if (frames) PrintFrameTimes(engine, model, std::atoi(frames));
        if (shots) SavePictures(engine, cam, p, model, shots);
    }
}

}  // namespace
}  // namespace sk
