/*
 * Builds the demo scene entirely in code and drives it with three small components.
 * RegisterDemoScene must run first: it installs the event system, registers BuildDemo as the
 * scene's builder and publishes the bounce count to automation. When the scene is built, court,
 * cameras and interface all go under one "Demo" root, a name the automation lookup relies on. From
 * then on the ball moves every frame while a coroutine counts its bounces by time, a second
 * coroutine swaps camera priorities, and a third component fades a swatch.
 */
#include "game/demo/DemoScene.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/GroupToMesh.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

namespace sk {

namespace {

constexpr float kPi = 3.14159265f;

// Bounces a ball about the near half of the court and counts its bounces, so a scenario
// can watch the frame loop, timed sequences and the store working together. Each bounce
// kicks up a little dust.
class DemoBall : public Component {
public:
    int bounces = 0;
    // Phase in radians per second, not metres per second. Update and CountBounces both read it,
    // which is what keeps the counter in step with the motion.
    float speed = 4.0f;

    void Start() override { StartCoroutine(CountBounces()); }

    void Update() override {
        phase_ += time().deltaTime * speed;
        // The absolute sine gives a sharp corner at each multiple of pi, which reads as a bounce;
        // the height peaks at 1.5 halfway between.
        float height = std::fabs(std::sin(phase_)) * 1.5f;
        // The slow factors 0.25 and 0.13 make the ball wander: x stays within 3 of the centre and
        // z between -7.5 and -2.5, so it keeps to one side of the net. Adding the radius puts the
        // ball's underside, not its centre, on the ground.
        transform().localPosition =
            glm::vec3(std::sin(phase_ * 0.25f) * 3.0f, kDemoBallRadius + height,
                      -5.0f - 2.5f * std::cos(phase_ * 0.13f));
    }

private:
    Task CountBounces() {
        while (true) {
            // Contact with the ground isn't detected. The wait is one half wave of the sine: at
            // speed 4 it is 3.1416 / 4, about 0.785 seconds.
            co_await Seconds(kPi / speed);
            ++bounces;
            engine().store().SetInt("demo.bounces", bounces);
            // Looked up on each bounce and allowed to be absent, so a ball without an emitter
            // still counts.
            if (auto* dust = GetComponent<ParticleEmitter>()) dust->Emit(10);
        }
    }
    float phase_ = 0.0f;
};

// Cuts between the two virtual cameras now and then, so the rig's blend can be seen.
class DemoDirector : public Component {
public:
    // Set by BuildCameras right after the component is added. The coroutine tests it before each
    // use, so an unset camera only means no cuts.
    Ref<VirtualCamera> side;
    void Start() override { StartCoroutine(Switch()); }

private:
    Task Switch() {
        while (true) {
            co_await RealSeconds(kDemoCameraSwitchSeconds);
            // The baseline camera has priority 10, so 20 puts the side camera above it and 5 puts
            // it back below.
            if (side) side->priority = 20;
            co_await RealSeconds(kDemoCameraSwitchSeconds);
            if (side) side->priority = 5;
        }
    }
};

// Breathes a group's opacity in and out on real time.
class DemoPulse : public Component {
public:
    void Update() override {
        if (auto* g = GetComponent<CanvasGroup>()) g->alpha = DemoPulseAlpha(time().unscaledTime);
    }
};

std::shared_ptr<Material> Flat(const char* name, glm::vec4 color, int queue = 0) {
    auto m = std::make_shared<Material>(name, color);
    m->renderQueue = queue;
    return m;
}

// Places a new child relative to its parent and gives it a mesh. The object is returned so callers
// can add components or turn on its shadow; the material is shared, so one can serve many objects.
GameObject& Solid(Engine& e, GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> mat, glm::vec3 pos) {
    GameObject& g = e.CreateObject(name, &parent);
    g.transform().localPosition = pos;
    g.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return g;
}

// A flat frame in the x-z plane: the outer rectangle with the inner one cut out, so the
// pieces of ground never overlap and each ground pixel is drawn once.
std::shared_ptr<Mesh> Ring(float outerW, float outerD, float innerW, float innerD) {
    auto m = std::make_shared<Mesh>();
    // Widths of the border strips. For the apron, 18 x 36 around 10.97 x 23.77, side is 3.515 and
    // end is 6.115.
    float side = (outerW - innerW) * 0.5f, end = (outerD - innerD) * 0.5f;
    auto add = [&](float w, float d, float x, float z) {
        glm::mat4 t(1.0f);
        // Column 3 of a glm matrix is the translation.
        t[3] = glm::vec4(x, 0.0f, z, 1.0f);
        m->Append(*Mesh::Plane(w, d), t);
    };
    // The end strips take the full outer width and the side strips only the inner depth, so the
    // corners are covered once. For the apron an end strip is centred at z = 14.9425 and runs from
    // 11.885 to 18.
    add(outerW, end, 0.0f, (innerD + end) * 0.5f);
    add(outerW, end, 0.0f, -(innerD + end) * 0.5f);
    add(side, innerD, (innerW + side) * 0.5f, 0.0f);
    add(side, innerD, -(innerW + side) * 0.5f, 0.0f);
    m->name = "Ring";
    return m;
}

void BuildCourt(Engine& e, GameObject& root) {
    // Doubles court 23.77 x 10.97 m, inside a run-off area, inside the grounds.
    constexpr float kLength = 23.77f, kWidth = 10.97f, kSingles = 8.23f, kService = 6.40f;
    // Used both as the hole in the grounds and as the outer edge of the apron, so the two meet
    // without a gap.
    constexpr float kApronW = 18.0f, kApronD = 36.0f;
    Solid(e, root, "Ground", Ring(160.0f, 120.0f, kApronW, kApronD),
          Flat("Grounds", {0.23f, 0.42f, 0.22f, 1.0f}, 100), {});
    Solid(e, root, "Apron", Ring(kApronW, kApronD, kWidth, kLength),
          Flat("Apron", {0.25f, 0.52f, 0.36f, 1.0f}, 100), {});
    Solid(e, root, "Court", Mesh::Plane(kWidth, kLength),
          Flat("CourtSurface", kDemoCourtColor, 100), {});

    // The lines as separate pieces, batched into one mesh when the scene comes alive.
    GameObject& lines = e.CreateObject("Lines", &root);
    auto white = Flat("CourtLine", {0.95f, 0.95f, 0.95f, 1.0f}, 110);
    auto line = [&](const char* name, float w, float d, float x, float z) {
        // Lifted 4 mm above the court, which lies at y = 0, so the two surfaces don't fight for
        // the same depth.
        Solid(e, lines, name, Mesh::Plane(w, d), white, {x, 0.004f, z});
    };
    // Lines are moved inward by half their width so that their outer edge falls on the court's
    // edge: -11.885 + 0.05 = -11.835.
    line("BaseLine1", kWidth, 0.10f, 0.0f, -kLength * 0.5f + 0.05f);
    line("BaseLine2", kWidth, 0.10f, 0.0f, kLength * 0.5f - 0.05f);
    for (float x : {-kWidth * 0.5f + 0.025f, kWidth * 0.5f - 0.025f, -kSingles * 0.5f + 0.025f,
                    kSingles * 0.5f - 0.025f})
        line("SideLine", 0.05f, kLength, x, 0.0f);
    line("ServiceLine1", kSingles, 0.05f, 0.0f, -kService);
    line("ServiceLine2", kSingles, 0.05f, 0.0f, kService);
    line("CenterLine", 0.05f, kService * 2.0f, 0.0f, 0.0f);
    // The mark spans 0.095 to 0.245 m from the court's end. The base line is 0.10 deep, so they
    // overlap by 5 mm and no gap shows.
    line("CenterMark1", 0.05f, 0.15f, 0.0f, -kLength * 0.5f + 0.17f);
    line("CenterMark2", 0.05f, 0.15f, 0.0f, kLength * 0.5f - 0.17f);
    // Added to the parent once all the line pieces hang under it.
    lines.AddComponent<GroupToMesh>();

    // The net: two posts, a see-through mesh and the white band on top.
    auto post = Flat("NetPost", {0.15f, 0.3f, 0.2f, 1.0f});
    Solid(e, root, "NetPostL", Mesh::Cylinder(0.05f, 1.07f, 10), post, {-6.4f, 0.535f, 0.0f});
    Solid(e, root, "NetPostR", Mesh::Cylinder(0.05f, 1.07f, 10), post, {6.4f, 0.535f, 0.0f});
    auto netMat = Flat("Net", {0.05f, 0.05f, 0.05f, 0.55f});
    netMat->transparent = true;
    netMat->doubleSided = true;
    // The net reaches from 0.07 to 0.93 and the band from 0.915 to 0.985, so the band covers the
    // net's top edge.
    Solid(e, root, "Net", Mesh::Box({12.8f, 0.86f, 0.01f}), netMat, {0.0f, 0.5f, 0.0f});
    Solid(e, root, "NetBand", Mesh::Box({12.8f, 0.07f, 0.03f}),
          Flat("NetBand", {0.96f, 0.96f, 0.96f, 1.0f}), {0.0f, 0.95f, 0.0f});

    // A few things standing about, each with its soft shadow.
    auto chairMat = Flat("Chair", {0.55f, 0.35f, 0.2f, 1.0f});
    chairMat->specColor = {0.3f, 0.3f, 0.3f, 1.0f};
    GameObject& chair =
        Solid(e, root, "UmpireChair", Mesh::Box({0.8f, 2.0f, 0.8f}), chairMat, {-7.4f, 1.0f, 0.0f});
    chair.GetComponent<MeshRenderer>()->castsBlobShadow = true;
    GameObject& basket = Solid(e, root, "BallBasket", Mesh::Cylinder(0.25f, 0.6f, 14),
                               Flat("Basket", {0.2f, 0.2f, 0.25f, 1.0f}), {2.5f, 0.3f, -13.2f});
    basket.GetComponent<MeshRenderer>()->castsBlobShadow = true;
    for (int i = 0; i < 2; ++i) {
        GameObject& bench =
            Solid(e, root, i ? "BenchR" : "BenchL", Mesh::Box({0.5f, 0.5f, 2.0f}),
                  Flat("Bench", {0.3f, 0.45f, 0.75f, 1.0f}), {-7.6f, 0.25f, i ? 3.0f : -3.0f});
        bench.GetComponent<MeshRenderer>()->castsBlobShadow = true;
    }
    // A stand-in player: body and head, one blob under both.
    GameObject& player = e.CreateObject("Player", &root);
    // The player's origin is on the ground and the parts are placed from there. The shadow goes on
    // this parent, not on the parts, which is why there is only one.
    player.transform().localPosition = {1.5f, 0.0f, -10.5f};
    Solid(e, player, "Body", Mesh::Cylinder(0.22f, 1.4f, 14),
          Flat("Shirt", {0.85f, 0.2f, 0.2f, 1.0f}), {0, 0.7f, 0});
    auto skin = Flat("Skin", {0.9f, 0.72f, 0.58f, 1.0f});
    skin->specColor = {0.2f, 0.2f, 0.2f, 1.0f};
    Solid(e, player, "Head", Mesh::Sphere(0.14f, 14, 10), skin, {0, 1.58f, 0});
    auto& ps = player.AddComponent<BlobShadow>();
    ps.radius = 0.45f;
    ps.opacity = 0.5f;

    // The ball: a trail behind it, a shadow under it, dust where it lands.
    auto ballMat = Flat("Ball", {0.85f, 0.95f, 0.2f, 1.0f});
    ballMat->specColor = {0.4f, 0.4f, 0.4f, 1.0f};
    GameObject& ball =
        Solid(e, root, "Ball", Mesh::Sphere(kDemoBallRadius, 12, 8), ballMat, {0, 1, -5});
    // DemoBall overwrites the position given above from its first Update on.
    ball.AddComponent<DemoBall>();
    auto& trail = ball.AddComponent<TrailRenderer>();
    trail.time = 0.35f;
    trail.startWidth = 0.07f;
    trail.startColor = {1.0f, 1.0f, 0.75f, 0.7f};
    auto& shadow = ball.AddComponent<BlobShadow>();
    shadow.radius = 0.07f;
    shadow.opacity = 0.55f;
    shadow.fadeHeight = 2.0f;
    // No emission rate is set here; DemoBall asks for ten particles per bounce.
    auto& dust = ball.AddComponent<ParticleEmitter>();
    dust.startSize = 0.06f;
    dust.startLifetime = 0.5f;
    dust.startSpeed = 0.6f;
    dust.startColor = {0.85f, 0.85f, 0.8f, 0.8f};
    dust.gravity = {0.0f, -1.0f, 0.0f};
}

void BuildCameras(Engine& e, GameObject& root) {
    GameObject& cam = e.CreateObject("MainCamera", &root);
    cam.tag = "MainCamera";
    auto& c = cam.AddComponent<Camera>();
    c.backgroundColor = kDemoSkyColor;
    c.nearClipPlane = 0.3f;
    c.farClipPlane = 300.0f;
    cam.AddComponent<CameraRig>().defaultBlendTime = 1.5f;

    GameObject& wide = e.CreateObject("vcBaseline", &root);
    wide.transform().localPosition = {0.0f, 6.5f, -21.0f};
    // The position has to be set first, because the direction is worked out from where the camera
    // stands.
    wide.transform().LookAt(kDemoLookAt);
    auto& vw = wide.AddComponent<VirtualCamera>();
    vw.priority = 10;
    vw.fieldOfView = 50.0f;

    GameObject& side = e.CreateObject("vcSide", &root);
    side.transform().localPosition = {13.0f, 4.5f, -9.0f};
    side.transform().LookAt({0.0f, 0.5f, -4.0f});
    auto& vs = side.AddComponent<VirtualCamera>();
    vs.priority = 5;
    vs.fieldOfView = 45.0f;
    root.AddComponent<DemoDirector>().side = &vs;

    GameObject& sun = e.CreateObject("Sun", &root);
    sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    auto& light = sun.AddComponent<Light>();
    light.color = {1.0f, 0.96f, 0.88f, 1.0f};
    light.ambientColor = {0.45f, 0.47f, 0.52f, 1.0f};

    Fog& fog = RenderSettings::Of(e).fog;
    fog.enabled = true;
    // The same colour as the camera's background, so the distant ground fades into the sky. Fog is
    // full at 180, well inside the far plane at 300.
    fog.color = kDemoSkyColor;
    fog.startDistance = 45.0f;
    fog.endDistance = 180.0f;
}

void BuildInterface(Engine& e, GameObject& root) {
    GameObject& canvas = CreateCanvas(e, "UI", 0, &root);
    Image& panel = CreateImage(e, canvas, "Panel", {0, 1}, {0, 1}, {40, -40}, {820, 330},
                               {0.06f, 0.08f, 0.12f, 0.82f}, {0, 1});
    panel.cornerRadius = 24.0f;
    GameObject& p = panel.gameObject();
    // Anchored to both sides of the panel, so the -60 is taken off its width: 820 - 60 leaves 760,
    // with 30 free on each side.
    Label& title =
        CreateLabel(e, p, "Title", {0, 1}, {1, 1}, {0, -30}, {-60, 80},
                    "<b>Skorvell Tennis</b> <sprite=" + std::to_string(kDemoIconSprite) + ">",
                    60.0f, {1, 1, 1, 1}, {0.5f, 1});
    title.alignment = Label::Align::Left;
    Label& en = CreateLabel(e, p, "English", {0, 1}, {1, 1}, {0, -125}, {-60, 70},
                            "A <color=#FFD23F>rally</color> on the <b>hard court</b>", 44.0f,
                            {1, 1, 1, 1}, {0.5f, 1});
    en.alignment = Label::Align::Left;
    Label& ru = CreateLabel(e, p, "Russian", {0, 1}, {1, 1}, {0, -205}, {-60, 70},
                            "Подача: <b>быстрая</b>, корт <color=#7FD1FF>синий</color>", 44.0f,
                            {1, 1, 1, 1}, {0.5f, 1});
    ru.alignment = Label::Align::Left;

    // An opaque white card with an orange swatch that fades in and out over it.
    Image& card = CreateImage(e, canvas, "FadeCard", {1, 1}, {1, 1}, {-40, -40}, {360, 220},
                              {1, 1, 1, 1}, {1, 1});
    Image& swatch = CreateImage(e, card.gameObject(), "Swatch", {0, 0}, {1, 1}, {0, 0}, {-40, -40},
                                kDemoSwatchColor);
    // DemoPulse fades through this group, so the label inside the swatch fades with it.
    AddGroup(swatch.gameObject());
    swatch.gameObject().AddComponent<DemoPulse>();
    CreateLabel(e, swatch.gameObject(), "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}, "<b>fade</b>",
                48.0f, {0, 0, 0, 1});

    // A button that clicks.
    Button& button =
        CreateButton(e, canvas, "ClickButton", {1, 0}, {1, 0}, {-40, 40}, {340, 110}, "Click me",
                     44.0f, {0.95f, 0.78f, 0.2f, 1.0f}, {0.1f, 0.1f, 0.1f, 1.0f});
    auto* image = button.GetComponent<Image>();
    if (image) image->cornerRadius = 20.0f;
    // Makes the button's lower right corner the point that sits 40 units in from the canvas
    // corner.
    button.GetComponent<RectTransform>()->pivot = {1, 0};
    auto& source = button.gameObject().AddComponent<AudioSource>();
    source.clip = e.audio.LoadClip("sounds/click");
    // The listener holds a Ref and tests it, so a click after the source has gone does nothing.
    Ref<AudioSource> click(&source);
    button.onClick.AddListener([click] {
        if (click) click->PlayOneShot(click->clip, 0.8f);
    });
}

void BuildDemo(Engine& engine) {
    GameObject& root = engine.CreateObject("Demo");
    BuildCourt(engine, root);
    BuildCameras(engine, root);
    BuildInterface(engine, root);
}

}  // namespace

float DemoPulseAlpha(double realSeconds) {
    // Swings between 0 and 1 from 0.5 at time zero, with a period of 2 pi / 1.7, about 3.7
    // seconds. The sine is taken in double and narrowed afterwards, so the fade stays smooth after
    // a long run.
    return 0.5f + 0.5f * static_cast<float>(std::sin(realSeconds * 1.7));
}

void RegisterDemoScene(Engine& engine) {
    EventSystem::Install(engine);
    engine.RegisterScene(kDemoScene, BuildDemo);
    // Finds the ball afresh on each query and gives no value while the demo scene isn't loaded, so
    // registering before the scene exists is fine.
    engine.automation.RegisterValue("demo.bounces", [](Engine& e) -> std::optional<std::string> {
        GameObject* ball = e.Find("Demo/Ball");
        if (!ball) return std::nullopt;
        auto* b = ball->GetComponent<DemoBall>();
        return b ? std::optional<std::string>(std::to_string(b->bounces)) : std::nullopt;
    });
}

}  // namespace sk
