// Frame time of a real match in a window: the game boots, a quick match on the hard court
// starts with the built-in player on the human's side, and once the first rally runs the
// clock times 600 frames of play (rallies, points, the messages between them) with vsync
// off. Prints the median and 95th percentile of wall and CPU time per frame and the GL
// renderer. --synthetic times a fixed scene of the same size instead (court and lines,
// stands with a crowd, twelve characters of parts, a ball with its trail, 200 interface
// boxes and 50 lines of text), which changes only when this file does.
//   frame_bench [--frames N] [--size WxH] [--court C] [--synthetic] [--screenshot FILE]
//               [--trace FILE.csv] [--no-ui | --no-scene] [--menu [wheel]] [--always-draw]
//               [--passes [draws]] [--prompt]
// --menu alone times the main menu of a returning player: the court turning behind the
// tiles, the counters and the player's badge (600 frames).
// --menu wheel times the menu instead: the lucky wheel opened by its tile on the main menu
// and a spin started by its button, timed over the spin (4 s, 240 frames by default).
// --prompt times a new player's tutorial match standing paused at its second prompt, the
// hand showing the swipe over the still court (600 frames).
// --no-ui and --no-scene leave one layer out, to see what each costs.
// Like the window, a frame that would look like the last one presented is neither drawn
// nor swapped (the count of presented frames is printed); --always-draw draws every one.
// --passes finishes the GL work after each pass of a drawn frame and prints what each took
// (the signature and uploads; the clear; culling and sorting; the opaque scene; the stands
// and crowd; the blob shadows; the transparent meshes and trails; the interface; the swap). The
// waits between passes cost a little, so the passes add up to more than a frame without them.
// --passes draws also times each mesh drawn, by its material (indented, above the pass that
// drew it; the pass keeps only the rest).
// The summary gives the process CPU per drawn frame (CPU over the timed frames / frames
// presented) and the p50 / p95 frame time.
// Run it on two cores to see the target machine: taskset -c 0,1 build/.../frame_bench
// As in the game, llvmpipe gets two raster threads (none on one core) unless
// LP_NUM_THREADS is set: LP_NUM_THREADS=N frame_bench ... compares other counts.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/desktop/DesktopRunner.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/FrameRenderer.h"
#include "engine/platform/desktop/FrameSignature.h"
#include "engine/platform/desktop/Screenshot.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/GroupToMesh.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/services/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIFactory.h"
#include "game/Boot.h"

namespace sk {
namespace {

double CpuSeconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::shared_ptr<Material> Mat(const char* name, glm::vec4 c, int queue = 0) {
    auto m = std::make_shared<Material>(name, c);
    m->renderQueue = queue;
    return m;
}

MeshRenderer& Part(Engine& e, GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh,
                   std::shared_ptr<Material> mat, glm::vec3 pos) {
    GameObject& g = e.CreateObject(name, &parent);
    g.transform().localPosition = pos;
    return g.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
}

// Moves the ball and turns the characters, so transforms and the trail change every frame.
class Mover : public Component {
public:
    float phase = 0.0f;
    bool ball = false;
    void Update() override {
        phase += time().deltaTime;
        if (ball) {
            transform().localPosition = {std::sin(phase * 0.7f) * 4.0f,
                                         0.1f + std::fabs(std::sin(phase * 3.0f)) * 1.5f,
                                         std::sin(phase * 0.35f) * 10.0f};
            return;
        }
        transform().localPosition.x = base_ + std::sin(phase) * 0.3f;
        transform().SetLocalEulerAngles({0.0f, std::sin(phase * 0.5f) * 30.0f, 0.0f});
    }
    void Start() override { base_ = transform().localPosition.x; }

private:
    float base_ = 0.0f;
};

// Stands in for skinning: swings the arm vertices of the character's one mesh every frame,
// so the mesh goes up to the GPU again each frame as an animated character's does.
class Swing : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<glm::vec3> rest;
    std::vector<std::size_t> arm;  // vertices that swing
    float phase = 0.0f;
    void Update() override {
        phase += time().deltaTime * 4.0f;
        float a = std::sin(phase) * 0.6f;
        glm::mat3 r(glm::vec3(1, 0, 0), glm::vec3(0, std::cos(a), std::sin(a)),
                    glm::vec3(0, -std::sin(a), std::cos(a)));
        const glm::vec3 shoulder{0.0f, 1.45f, 0.0f};
        for (std::size_t i : arm) mesh->positions[i] = shoulder + r * (rest[i] - shoulder);
        mesh->MarkChanged();
    }
};

// One character as an animated game character is drawn: a single mesh of about two and a
// half thousand triangles with one painted 512 x 512 texture, re-uploaded every frame, and
// a racket of two parts.
void BuildCharacter(Engine& e, GameObject& root, int index, glm::vec3 at,
                    const std::shared_ptr<Material>& body) {
    GameObject& c = e.CreateObject("Character" + std::to_string(index), &root);
    c.transform().localPosition = at;
    auto mesh = std::make_shared<Mesh>();
    auto add = [&](std::shared_ptr<Mesh> part, glm::vec3 pos, glm::vec4 colour) {
        part->colors.assign(part->positions.size(), colour);
        glm::mat4 t(1.0f);
        t[3] = glm::vec4(pos, 1.0f);
        mesh->Append(*part, t);
    };
    const glm::vec4 shirt{0.3f + 0.05f * static_cast<float>(index), 0.4f, 0.9f, 1},
        skin{0.9f, 0.72f, 0.58f, 1}, shorts{0.15f, 0.15f, 0.2f, 1}, white{1, 1, 1, 1};
    add(Mesh::Cylinder(0.2f, 0.6f, 32), {0, 1.2f, 0}, shirt);
    add(Mesh::Cylinder(0.19f, 0.25f, 32), {0, 0.85f, 0}, shorts);
    add(Mesh::Sphere(0.13f, 24, 16), {0, 1.68f, 0}, skin);
    add(Mesh::Cylinder(0.05f, 0.1f, 12), {0, 1.53f, 0}, skin);
    std::vector<std::size_t> arm;
    for (int s = -1; s <= 1; s += 2) {
        float x = 0.27f * static_cast<float>(s);
        std::size_t from = mesh->positions.size();
        add(Mesh::Cylinder(0.05f, 0.3f, 16), {x, 1.3f, 0}, shirt);
        add(Mesh::Cylinder(0.045f, 0.28f, 16), {x, 1.0f, 0}, skin);
        add(Mesh::Sphere(0.05f, 12, 8), {x, 0.83f, 0}, skin);
        for (std::size_t i = from; i < mesh->positions.size(); ++i) arm.push_back(i);
        add(Mesh::Cylinder(0.08f, 0.42f, 16), {x * 0.4f, 0.55f, 0}, shorts);
        add(Mesh::Cylinder(0.06f, 0.4f, 16), {x * 0.4f, 0.22f, 0}, skin);
        add(Mesh::Box({0.1f, 0.07f, 0.25f}), {x * 0.4f, 0.035f, 0.05f}, white);
    }
    GameObject& model = e.CreateObject("Model", &c);
    model.AddComponent<MeshRenderer>(mesh, body);
    auto& swing = model.AddComponent<Swing>();
    swing.mesh = mesh;
    swing.rest = mesh->positions;
    swing.arm = std::move(arm);
    swing.phase = static_cast<float>(index);
    // The racket: frame and strings.
    static auto frame = Mat("RacketFrame", {0.1f, 0.1f, 0.1f, 1});
    static auto strings = Mat("Strings", {0.9f, 0.9f, 0.8f, 1});
    Part(e, c, "Frame", Mesh::Cylinder(0.15f, 0.02f, 24), frame, {0.35f, 1.0f, 0.2f});
    Part(e, c, "Strings", Mesh::Disc(0.14f, 24), strings, {0.35f, 1.012f, 0.2f});
    auto& shadow = c.AddComponent<BlobShadow>();
    shadow.radius = 0.45f;
    c.AddComponent<Mover>().phase = static_cast<float>(index);
}

// Seated people painted side by side on one texture: the crowd is drawn as cards.
std::shared_ptr<Texture> CrowdTexture() {
    auto t = std::make_shared<Texture>(256, 64, Color32{90, 90, 96, 255});
    const Color32 shirts[] = {
        {200, 50, 50, 255}, {50, 120, 200, 255}, {230, 200, 70, 255}, {70, 170, 70, 255}};
    for (int f = 0; f < 4; ++f)
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                int cx = x - 32, hy = y - 46;
                if (cx * cx + hy * hy < 100)
                    t->SetPixel32(f * 64 + x, y, {220, 175, 140, 255});  // head
                else if (y < 36 && std::abs(cx) < 18 - (36 - y) / 6)
                    t->SetPixel32(f * 64 + x, y, shirts[f]);
            }
    return t;
}

void BuildMatch(Engine& e) {
    GameObject& root = e.CreateObject("Match");
    // Ground in three pieces that never overlap, court lines batched into one mesh.
    Part(e, root, "Court", Mesh::Plane(10.97f, 23.77f), Mat("Court", {0.2f, 0.36f, 0.62f, 1}, 100),
         {});
    auto apron = std::make_shared<Mesh>();
    auto ground = std::make_shared<Mesh>();
    auto ring = [](Mesh& m, float ow, float od, float iw, float id) {
        float side = (ow - iw) * 0.5f, end = (od - id) * 0.5f;
        auto add = [&](float w, float d, float x, float z) {
            glm::mat4 t(1.0f);
            t[3] = glm::vec4(x, 0, z, 1);
            m.Append(*Mesh::Plane(w, d), t);
        };
        add(ow, end, 0, (id + end) * 0.5f);
        add(ow, end, 0, -(id + end) * 0.5f);
        add(side, id, (iw + side) * 0.5f, 0);
        add(side, id, -(iw + side) * 0.5f, 0);
    };
    ring(*apron, 18, 36, 10.97f, 23.77f);
    ring(*ground, 60, 70, 18, 36);
    Part(e, root, "Apron", apron, Mat("Apron", {0.25f, 0.52f, 0.36f, 1}, 100), {});
    Part(e, root, "Ground", ground, Mat("Ground", {0.3f, 0.3f, 0.32f, 1}, 100), {});
    GameObject& lines = e.CreateObject("Lines", &root);
    auto white = Mat("Line", {0.95f, 0.95f, 0.95f, 1}, 110);
    for (float z : {-11.84f, 11.84f, -6.4f, 6.4f})
        Part(e, lines, "L", Mesh::Plane(10.97f, 0.08f), white, {0, 0.004f, z});
    for (float x : {-5.46f, 5.46f, -4.09f, 4.09f, 0.0f})
        Part(e, lines, "L", Mesh::Plane(0.05f, 23.77f), white, {x, 0.004f, 0});
    lines.AddComponent<GroupToMesh>();
    auto net = Mat("Net", {0.05f, 0.05f, 0.05f, 0.55f});
    net->transparent = true;
    net->doubleSided = true;
    Part(e, root, "Net", Mesh::Box({12.8f, 0.9f, 0.01f}), net, {0, 0.5f, 0});

    // Stands on the four sides: stepped tiers and a seated crowd, each stand batched.
    auto crowdTexture = CrowdTexture();
    int spectator = 0;
    for (int side = 0; side < 4; ++side) {
        GameObject& stand = e.CreateObject("Stand" + std::to_string(side), &root);
        bool along = side < 2;
        float sign = side % 2 ? 1.0f : -1.0f;
        glm::vec3 origin = along ? glm::vec3(sign * 12.0f, 0, 0) : glm::vec3(0, 0, sign * 21.0f);
        auto concrete = Mat("Concrete", {0.55f, 0.55f, 0.58f, 1});
        auto crowdMat = Mat("Crowd", {1, 1, 1, 1});
        crowdMat->mainTexture = crowdTexture;
        auto crowd = std::make_shared<Mesh>();
        const int rows = 8, seats = along ? 40 : 24;
        const float length = along ? 34.0f : 20.0f;
        // Cards face the court: a quad faces -z, so turn it towards the middle.
        float yaw = along ? (sign > 0 ? 90.0f : -90.0f) : (sign > 0 ? 0.0f : 180.0f);
        glm::mat4 turn = glm::mat4_cast(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        for (int r = 0; r < rows; ++r) {
            float out = static_cast<float>(r) * 0.9f, up = static_cast<float>(r) * 0.5f;
            glm::vec3 tier =
                origin + (along ? glm::vec3(sign * out, up, 0) : glm::vec3(0, up, sign * out));
            Part(e, stand, "Tier",
                 Mesh::Box(along ? glm::vec3(0.9f, 0.5f, length) : glm::vec3(length, 0.5f, 0.9f)),
                 concrete, tier + glm::vec3(0, 0.25f, 0));
            for (int s = 0; s < seats; ++s) {
                float along_ = (static_cast<float>(s) / static_cast<float>(seats - 1) - 0.5f) *
                               (length - 1.0f);
                glm::vec3 seat =
                    tier + (along ? glm::vec3(0, 0.95f, along_) : glm::vec3(along_, 0.95f, 0));
                auto card = Mesh::Quad(0.7f, 0.9f);
                float u0 = static_cast<float>(spectator % 4) * 0.25f;
                for (auto& uv : card->uvs) uv.x = u0 + uv.x * 0.25f;
                glm::mat4 t = turn;
                t[3] = glm::vec4(seat, 1);
                crowd->Append(*card, t);
                ++spectator;
            }
        }
        Part(e, stand, "Crowd", crowd, crowdMat, {});
        stand.AddComponent<GroupToMesh>();
    }

    // Twelve characters: two players, the umpire, six line judges, two ball kids and a coach.
    const glm::vec3 spots[12] = {{1, 0, -12},        {-1, 0, 12},       {-7.4f, 1.5f, 0},
                                 {-6.5f, 0, -11.8f}, {6.5f, 0, -11.8f}, {6.5f, 0, 6.4f},
                                 {-6.5f, 0, 6.4f},   {0, 0, -14},       {0, 0, 14},
                                 {-6.7f, 0, 0.5f},   {6.7f, 0, -0.5f},  {8, 0, 3}};
    auto body = Mat("Body", {1, 1, 1, 1});
    body->mainTexture = std::make_shared<Texture>(512, 512, Color32{235, 235, 235, 255});
    for (int i = 0; i < 12; ++i) BuildCharacter(e, root, i, spots[i], body);

    auto ballMat = Mat("Ball", {0.85f, 0.95f, 0.2f, 1});
    MeshRenderer& ball = Part(e, root, "Ball", Mesh::Sphere(0.033f, 12, 8), ballMat, {0, 1, 0});
    ball.gameObject().AddComponent<Mover>().ball = true;
    ball.gameObject().AddComponent<TrailRenderer>().startWidth = 0.07f;
    auto& bs = ball.gameObject().AddComponent<BlobShadow>();
    bs.radius = 0.07f;
    bs.fadeHeight = 2.0f;

    GameObject& cam = e.CreateObject("MainCamera", &root);
    cam.tag = "MainCamera";
    cam.transform().localPosition = {0, 7.5f, -22};
    cam.transform().LookAt({0, 0, 1});
    auto& c = cam.AddComponent<Camera>();
    c.fieldOfView = 50;
    c.backgroundColor = {0.62f, 0.76f, 0.9f, 1};
    GameObject& sun = e.CreateObject("Sun", &root);
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();
    Fog& fog = RenderSettings::Of(e).fog;
    fog.enabled = true;
    fog.color = c.backgroundColor;

    // The interface: 200 boxes (a scoreboard and menus' worth) and 50 lines of text.
    GameObject& canvas = CreateCanvas(e, "UI");
    for (int i = 0; i < 200; ++i) {
        float x = 40.0f + static_cast<float>(i % 20) * 92.0f,
              y = -40.0f - static_cast<float>(i / 20) * 40.0f;
        Image& img = CreateImage(e, canvas, "Box", {0, 1}, {0, 1}, {x, y}, {80, 30},
                                 {0.1f, 0.1f, 0.15f, 0.6f}, {0, 1});
        if (i % 3 == 0) img.cornerRadius = 8.0f;
    }
    for (int i = 0; i < 50; ++i) {
        float x = 60.0f + static_cast<float>(i % 2) * 900.0f,
              y = 40.0f + static_cast<float>(i / 2) * 24.0f;
        Label& l = CreateLabel(
            e, canvas, "Text", {0, 0}, {0, 0}, {x, y}, {860, 24},
            i % 2 ? "Подача <b>быстрая</b> 15:30 · game " + std::to_string(i)
                  : "Player <color=#FFD23F>" + std::to_string(i) + "</color> wins the <b>point</b>",
            20.0f, {1, 1, 1, 1}, {0, 0});
        l.alignment = Label::Align::Left;
    }
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    std::size_t i =
        static_cast<std::size_t>(std::clamp(p, 0.0, 1.0) * static_cast<double>(v.size() - 1) + 0.5);
    return v[i];
}

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    using namespace sk;
    int frames = 600, width = 1280, height = 720, court = 0;
    std::string shot, trace;
    bool drawUi = true, drawScene = true, synthetic = false, alwaysDraw = false, passes = false,
         perDraw = false;
    std::string menu;
    bool framesGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) {
            frames = std::max(10, std::atoi(argv[++i]));
            framesGiven = true;
        } else if (a == "--menu") {
            // --menu alone: the main menu; --menu wheel: the wheel's spin.
            menu = (i + 1 < argc && std::string(argv[i + 1]) == "wheel") ? argv[++i] : "main";
        } else if (a == "--size" && i + 1 < argc &&
                   std::sscanf(argv[++i], "%dx%d", &width, &height) == 2) {
        } else if (a == "--court" && i + 1 < argc) {
            court = std::clamp(std::atoi(argv[++i]), 0, 3);
        } else if (a == "--synthetic") {
            synthetic = true;
        } else if (a == "--no-ui") {
            drawUi = false;
        } else if (a == "--no-scene") {
            drawScene = false;
        } else if (a == "--prompt") {
            menu = "prompt";
        } else if (a == "--always-draw") {
            alwaysDraw = true;
        } else if (a == "--passes") {
            passes = true;
            if (i + 1 < argc && std::string(argv[i + 1]) == "draws") {
                perDraw = true;
                ++i;
            }
        } else if (a == "--trace" && i + 1 < argc) {
            trace = argv[++i];
        } else if (a == "--screenshot" && i + 1 < argc) {
            shot = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: frame_bench [--frames N] [--size WxH] [--court C] [--synthetic] "
                         "[--screenshot FILE] "
                         "[--trace FILE.csv] [--no-ui | --no-scene] [--menu [wheel]] "
                         "[--always-draw] [--passes [draws]] [--prompt]\n");
            return 2;
        }
    }
    Log::SetQuiet(true);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no window system: %s\n", SDL_GetError());
        return 3;
    }
    DesktopWindow window;
    WindowOptions wo;
    wo.title = "Skorvell frame bench";
    wo.width = width;
    wo.height = height;
    wo.vsync = false;
    std::string error;
    if (!window.Open(wo, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 3;
    }
    window.SetVsync(false);
    FrameRenderer renderer;
    if (!renderer.Init(error)) {
        std::fprintf(stderr, "renderer: %s\n", error.c_str());
        return 3;
    }
    int dw = 0, dh = 0;
    window.DrawableSize(dw, dh);
    EngineConfig config;
    config.headless = false;
    config.screenWidth = dw;
    config.screenHeight = dh;
    config.seed = 1;
    Engine engine(std::move(config));
    ScriptRunner script;
    // Boots the game as a player starts it and plays the script, without drawing, up to the
    // state the timed frames begin in.
    auto driveTo = [&](const std::string& text, int seconds, const char* failure) {
        script.LoadText("frame_bench", text);
        script.Attach(engine);
        EventSystem::Install(engine);
        PrepareDesktopDevice(engine);
        RunOptions options;
        options.seed = 1;
        BootGame(engine, options);
        for (int i = 0; i < 60 * seconds && !script.finished() && !engine.quitRequested(); ++i)
            engine.Step(1.0f / 60.0f);
        if (script.finished() && !script.failed()) return true;
        std::fprintf(stderr, "%s: %s\n", failure, script.failure().c_str());
        return false;
    };
    if (synthetic) {
        engine.Build([](Engine& e, GameObject*) -> GameObject& {
            BuildMatch(e);
            return *e.Find("Match");
        });
    } else if (menu == "main" || menu == "wheel") {
        // A returning player on the main menu (today's reward taken); for the wheel it opens
        // the wheel and spins it, and the clock starts with the spin.
        const bool wheel = menu == "wheel";
        if (wheel && !framesGiven) frames = 240;
        std::string text =
            "set-store tutorial_1 1 int\nset-store CharacterCreated 1 int\n"
            "set-store MenuOnboardingCompleted 1 int\nset-store reward 21 int\n";
        text += wheel ? "set-store lastSpin.Year 2020 int\nset-store lastSpin.Month 1 int\n"
                        "set-store lastSpin.Day 1 int\nrelaunch\n"
                        "wait-for state root == menu within 20\nwait 2.5\ntap LUCKY WHEEL\n"
                        "wait 1\ntap SPIN\n"
                      : "set-store playerMoney 12500 int\nrelaunch\n"
                        "wait-for state root == menu within 20\nwait 2.5\n"
                        "expect state menuMode == 0\n";
        if (!driveTo(text, 60, wheel ? "the wheel did not start" : "the main menu did not open"))
            return 1;
    } else if (menu == "prompt") {
        // A first launch: the tutorial match, its first prompt answered, paused at the next.
        if (!driveTo("wait-for state root == match within 20\n"
                     "wait-for state tutorial.awaiting == prompt within 60\n"
                     "swipe 960 300 960 800 0.4\n"
                     "wait-for state tutorial.step == 1 within 10\n"
                     "wait-for state tutorial.awaiting == prompt within 10\n"
                     "expect state match.paused == 1\nwait 0.5\n",
                     90, "the tutorial prompt did not come"))
            return 1;
    } else {
        // The game as a player starts it, driven to the first rally without drawing.
        if (!driveTo("set-store tutorial_1 1 int\nrelaunch\n"
                     "wait-for state root == menu within 20\n"
                     "match quick difficulty=1 games=6 sets=3 court=" +
                         std::to_string(court) +
                         " enemy=4 tutorial=done\nautoplay on 0.8\n"
                         "wait-for state match.state == rally within 120\n",
                     150, "the match did not reach a rally"))
            return 1;
    }
    // --passes: each pass's wall and process CPU time, summed over the timed frames.
    struct PassTime {
        double wall = 0.0, cpu = 0.0, pixels = 0.0, triangles = 0.0;
        int order = 0;
    };
    std::map<std::string, PassTime> passTimes;
    bool timing = false;
    auto markWall = std::chrono::steady_clock::now();
    double markCpu = 0.0;
    auto mark = [&](const char* pass) {
        glFinish();
        const auto w = std::chrono::steady_clock::now();
        const double c = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        if (timing && pass) {
            PassTime& t = passTimes[pass];
            if (t.order == 0) t.order = static_cast<int>(passTimes.size());
            t.wall += std::chrono::duration<double, std::milli>(w - markWall).count();
            t.cpu += (c - markCpu) * 1000.0;
        }
        markWall = w;
        markCpu = c;
    };
    if (passes) {
        SceneRenderer::PassProbe probe;
        // Per draw, the pixels that passed the depth test too.
        static GLuint query = 0;
        if (perDraw && !query) glGenQueries(1, &query);
        static int trianglesBefore = 0;
        probe.done = [&](const char* pass) {
            if (!perDraw || !pass || pass[0] != ' ') {
                mark(pass);
                if (perDraw && !pass) {
                    glBeginQuery(GL_SAMPLES_PASSED, query);
                    trianglesBefore = renderer.scene().stats().triangles;
                }
                return;
            }
            glEndQuery(GL_SAMPLES_PASSED);
            GLuint samples = 0;
            glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
            mark(pass);
            if (timing) {
                passTimes[pass].pixels += samples;
                passTimes[pass].triangles += renderer.scene().stats().triangles - trianglesBefore;
            }
        };
        probe.isStands = [](const Material& m) {
            return m.name == "CourtStands" || m.name == "CourtCrowd" || m.name == "Concrete" ||
                   m.name == "Crowd";
        };
        probe.perDraw = perDraw;
        renderer.scene().SetPassProbe(std::move(probe));
    }
    // As the window does: a frame that would look like the last one is not drawn.
    bool drew = false, forceDraw = false;
    const auto clockStart = std::chrono::steady_clock::now();
    std::uint64_t lastUi = 0;
    double lastUiDrawn = -1e9;
    engine.SetRenderHook([&](Engine& e) {
        drew = true;
        const double now =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - clockStart).count();
        if (passes) mark("logic");
        if (drawScene && drawUi) {
            drew = renderer.DrawIfChanged(e, dw, dh, now, forceDraw || alwaysDraw);
            if (passes) mark(drew ? "interface" : "signature, nothing drawn");
        } else if (drawScene) {
            renderer.scene().Render(e, dw, dh);
        } else {
            FrameSignature sig;
            renderer.ui().Prepare(e, dw, dh, sig);
            if (!forceDraw && !alwaysDraw && sig.value() == lastUi &&
                now - lastUiDrawn < FrameRenderer::kRedrawEvery) {
                drew = false;
                return;
            }
            lastUi = sig.value();
            lastUiDrawn = now;
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glDisable(GL_DEPTH_TEST);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            renderer.ui().DrawPrepared();
        }
    });

    // A few frames to upload meshes and rasterise glyphs before the clock starts.
    for (int i = 0; i < 10; ++i) {
        engine.Step(1.0f / 60.0f);
        window.Swap();
    }
    glFinish();  // else the first timed frame waits for the warm-up's frames too
    std::vector<double> wall, cpu, mainCpu;
    wall.reserve(static_cast<std::size_t>(frames));
    int presented = 0;
    const double runCpu0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < frames; ++i) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
        }
        auto t0 = std::chrono::steady_clock::now();
        double c0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID), m0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        drew = false;
        if (passes) {
            timing = true;
            mark(nullptr);
        }
        engine.Step(1.0f / 60.0f);
        if (drew) {
            window.Swap();
            ++presented;
        }
        glFinish();  // the frame counts once it is really drawn, whatever the swap does
        if (passes) {
            mark(drew ? "swap" : "rest of the step");
            timing = false;
        }
        double c1 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID), m1 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        auto t1 = std::chrono::steady_clock::now();
        wall.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        cpu.push_back((c1 - c0) * 1000.0);
        mainCpu.push_back((m1 - m0) * 1000.0);
    }
    const double runCpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - runCpu0;
    if (!trace.empty()) {
        // One line a frame, to find spikes.
        if (FILE* f = std::fopen(trace.c_str(), "w")) {
            std::fprintf(f, "frame,wall_ms,cpu_ms,main_cpu_ms\n");
            for (std::size_t i = 0; i < wall.size(); ++i)
                std::fprintf(f, "%zu,%.3f,%.3f,%.3f\n", i, wall[i], cpu[i], mainCpu[i]);
            std::fclose(f);
        }
    }
    if (!shot.empty()) {
        forceDraw = true;
        engine.Render();
        if (!SaveScreenshot(shot, dw, dh, error))
            std::fprintf(stderr, "screenshot: %s\n", error.c_str());
    }
    const auto& s = renderer.scene().stats();
    const auto& u = renderer.ui().stats();
    std::printf("GL_RENDERER: %s\nGL_VERSION: %s\n", window.rendererName().c_str(),
                window.versionName().c_str());
    std::printf(
        "frames: %d at %dx%d, vsync off; scene %d draws, %d triangles; ui %d quads, %d batches\n",
        frames, dw, dh, s.drawCalls, s.triangles, u.quads, u.batches);
    std::printf("presented: %d of %d frames (the others would have looked the same)\n", presented,
                frames);
    std::printf("of them over the kept 3D picture (only the interface moved): %lld\n",
                renderer.sceneReusedFrames());
    std::printf("cpu s (process) over the timed frames: %.2f\n", runCpu);
    std::printf("wall ms/frame:             median %6.2f   p95 %6.2f\n", Percentile(wall, 0.5),
                Percentile(wall, 0.95));
    std::printf("cpu ms/frame (process):    median %6.2f   p95 %6.2f\n", Percentile(cpu, 0.5),
                Percentile(cpu, 0.95));
    std::printf("cpu ms/frame (main thread): median %6.2f   p95 %6.2f\n", Percentile(mainCpu, 0.5),
                Percentile(mainCpu, 0.95));
    if (passes && presented > 0) {
        std::vector<std::pair<std::string, PassTime>> list(passTimes.begin(), passTimes.end());
        std::sort(list.begin(), list.end(),
                  [](const auto& a, const auto& b) { return a.second.order < b.second.order; });
        std::printf("passes, ms per drawn frame (glFinish after each):   wall     cpu%s\n",
                    perDraw ? "   pixels triangles" : "");
        // A mesh's draws come by material, indented, before the pass that drew them.
        for (const auto& [name, t] : list)
            if (t.pixels > 0.0)
                std::printf("  %-40s %7.2f %7.2f %8.0f %9.0f\n", name.c_str(), t.wall / presented,
                            t.cpu / presented, t.pixels / presented, t.triangles / presented);
            else
                std::printf("  %-40s %7.2f %7.2f\n", name.c_str(), t.wall / presented,
                            t.cpu / presented);
    }
    std::printf(
        "summary: cpu per drawn frame %.2f ms (%d drawn); frame time p50 %.2f ms, p95 %.2f "
        "ms\n",
        presented > 0 ? runCpu * 1000.0 / presented : 0.0, presented, Percentile(wall, 0.5),
        Percentile(wall, 0.95));
    engine.SetRenderHook(nullptr);
    renderer.Shutdown();
    window.Close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
}
