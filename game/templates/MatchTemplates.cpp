// The match root template: the court markers and colliders the players and the ball read, the
// ball with its shadow and markers, both players, the cameras of the intro and of play, the
// sounds, and the interface (MatchInterface.cpp). Also registers the court models and the
// temporary ball.
#include "game/templates/MatchTemplates.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Locomotion.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui2d/Sprite2D.h"
#include "game/actors/Ball.h"
#include "game/actors/HumanoidRig.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerVisual.h"
#include "game/actors/Racket.h"
#include "game/actors/RacketModel.h"
#include "game/match/GameController.h"
#include "game/match/MatchCameraFraming.h"
#include "game/match/TempBall.h"
#include "game/state/CommonScript.h"
#include "game/templates/CourtData.h"
#include "game/templates/MatchTemplateParts.h"
#include "game/templates/TutorialInterface.h"

namespace sk {

namespace match_templates {

std::shared_ptr<Material> Flat(const std::string& name, glm::vec4 color, int queue) {
    auto m = std::make_shared<Material>(name, color);
    m->renderQueue = queue;
    if (color.a < 1.0f) m->transparent = true;
    return m;
}

GameObject& Solid(Engine& e, GameObject& parent, const std::string& name,
                  std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, glm::vec3 pos) {
    GameObject& g = e.CreateObject(name, &parent);
    g.transform().localPosition = pos;
    g.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return g;
}

GameObject& AddSceneCamera(Engine& e, GameObject& root, const std::string& name) {
    GameObject& cam = e.CreateObject(name, &root);
    cam.tag = "MainCamera";
    auto& c = cam.AddComponent<Camera>();
    c.backgroundColor = {0.48f, 0.68f, 0.88f, 1.0f};
    c.nearClipPlane = 0.3f;
    c.farClipPlane = 300.0f;
    return cam;
}

void AddSun(Engine& e, GameObject& root) {
    GameObject& sun = e.CreateObject("Sun", &root);
    sun.transform().SetEulerAngles({52.0f, -35.0f, 0.0f});
    auto& light = sun.AddComponent<Light>();
    light.color = {1.0f, 0.96f, 0.88f, 1.0f};
    light.ambientColor = {0.46f, 0.48f, 0.53f, 1.0f};
}

}  // namespace match_templates

namespace {

using namespace match_templates;

constexpr float kBallRadius = 0.033f;

// The umpire's calls in the order of the clip indices: the score calls of dSnd (the human's
// score first), then the game, set and match calls, out and fault. Player one is the human.
constexpr const char* kRefereeClips[25] = {"love_fifteen",
                                           "love_thirty",
                                           "love_forty",
                                           "fifteen_love",
                                           "fifteen_all",
                                           "fifteen_thirty",
                                           "fifteen_forty",
                                           "thirty_love",
                                           "thirty_fifteen",
                                           "thirty_all",
                                           "thirty_forty",
                                           "forty_love",
                                           "forty_fifteen",
                                           "forty_thirty",
                                           "deuce",
                                           "advantage_player_two",
                                           "advantage_player_one",
                                           "game_player_two",
                                           "game_player_one",
                                           "game_and_set_player_two",
                                           "game_and_set_player_one",
                                           "game_set_and_match_player_two",
                                           "game_set_and_match_player_one",
                                           "out",
                                           "fault"};

// Small marker on the ground; invisible when no colour is given.
GameObject& Marker(Engine& e, GameObject& parent, const std::string& name, glm::vec3 pos,
                   float radius = 0.0f, glm::vec4 color = glm::vec4(0.0f)) {
    if (radius <= 0.0f) {
        GameObject& g = e.CreateObject(name, &parent);
        g.transform().localPosition = pos;
        return g;
    }
    return Solid(e, parent, name, Mesh::Disc(radius, 20), Flat(name, color, 120), pos);
}

void BuildCourtMarkers(Engine& e, GameObject& root, GameController& gc, const CourtData& data) {
    GameObject& court = e.CreateObject("court", &root);
    auto lineMat = Flat("ReceiveLine", {1.0f, 1.0f, 1.0f, 0.3f}, 115);
    for (const auto& [name, pos] : data.markers) {
        GameObject& m = e.CreateObject(name, &court);
        m.transform().localPosition = pos;
        // The receive lines carry a stripe for editing; the match switches it off.
        if (name.rfind("BaseReceiveLine", 0) == 0)
            m.AddComponent<MeshRenderer>(Mesh::Plane(8.0f, 0.05f), lineMat);
    }
    // Where each player's next landing point is drawn.
    Marker(e, court, "ballTarget", {0.0f, 0.01f, -11.0f});
    Marker(e, court, "enemyTarget", {0.0f, 0.01f, 11.0f});
    gc.machineBallSpawn = &Marker(e, court, "machineBallSpawn", data.machineBallSpawn);
    BuildNetColliders(e, court, data);
}

Ball& BuildBall(Engine& e, GameObject& root, GameController& gc) {
    auto ballMat = Flat("Ball", {0.85f, 0.95f, 0.2f, 1.0f});
    ballMat->specColor = {0.4f, 0.4f, 0.4f, 1.0f};
    GameObject& obj =
        Solid(e, root, "ball", Mesh::Sphere(kBallRadius, 12, 8), ballMat, {0.0f, 1.0f, -12.0f});
    auto& trail = obj.AddComponent<TrailRenderer>();
    trail.time = 0.3f;
    trail.startWidth = 0.06f;
    trail.startColor = {1.0f, 1.0f, 0.75f, 0.6f};
    trail.emitting = false;
    auto& dots = obj.AddComponent<ParticleEmitter>();
    dots.startSize = 0.2f;
    dots.startSpeed = 0.0f;
    Ball& ball = obj.AddComponent<Ball>();
    ball.netMask = 1 << kNetLayer;
    ball.gameController = &gc;
    gc.ball = &ball;

    GameObject& shadow =
        Solid(e, root, "ballShadow", Mesh::Disc(kBallRadius * 1.3f, 16),
              Flat("BallShadow", {0.0f, 0.0f, 0.0f, 0.45f}, 125), {0.0f, 0.006f, -12.0f});
    ball.shadow = &shadow;

    // The ball's landing point, the human's aim, and the players' walk targets.
    gc.groundSelector =
        &Marker(e, root, "groundSelector", {0.0f, 0.008f, 0.0f}, 0.12f, {1.0f, 1.0f, 1.0f, 0.25f});
    GameObject& predict =
        Marker(e, root, "ballPredict", {0.0f, 0.01f, 6.0f}, 0.25f, {1.0f, 0.85f, 0.1f, 0.55f});
    predict.SetActive(false);
    gc.ballPredict = &predict;
    gc.playerTarget = &Marker(e, root, "playerTarget", {0.0f, 0.0f, -12.0f});
    gc.playerAITarget = &Marker(e, root, "playerAITarget", {0.0f, 0.0f, 12.0f});
    return ball;
}

// The player's racket: the shop's model, dressed with the parts in use when it shows.
Racket& BuildRacket(Engine& e, GameObject& hand) {
    Racket& racket = BuildRacketModel(e, hand);
    racket.transform().localPosition = {0.05f, 0.0f, 0.1f};
    return racket;
}

Player& BuildPlayer(Engine& e, GameObject& root, GameController& gc, const char* name, bool ai,
                    glm::vec3 pos) {
    GameObject& go = e.CreateObject(name, &root);
    go.transform().localPosition = pos;
    if (ai) go.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    go.AddComponent<Animator>("animation/player");
    Locomotion& loco = go.AddComponent<Locomotion>();

    // The body is the shared rig, painted by PlayerVisual; the shadow stays a disc.
    auto& visual = go.AddComponent<PlayerVisual>();
    visual.LoadGameTextures();
    HumanoidOptions look;
    look.racket = false;  // the shop racket below, with its grips and dampeners
    look.cap = !ai;
    GameObject& rig = BuildHumanoid(e, &go, look);
    Solid(e, go, "shadow", Mesh::Disc(0.42f, 20), Flat("PlayerShadow", {0, 0, 0, 0.35f}, 125),
          {0.0f, 0.005f, 0.0f});
    // Fallback contact and hand points; once started, a player with the rig strikes with the
    // racket's own "hitPoint" and holds the serve ball in its "BallHold" palm.
    GameObject& hit = e.CreateObject("hitPoint", &go);
    hit.transform().localPosition = {0.0f, 1.0f, 0.4f};
    GameObject& hand = e.CreateObject("hand", &go);
    hand.transform().localPosition = {0.3f, 1.2f, 0.3f};
    GameObject* socket = rig.FindDeep("RacketSocket");
    Racket& racket = BuildRacket(e, socket ? *socket : hand);
    if (socket) racket.transform().localPosition = glm::vec3(0.0f);

    Player& p = go.AddComponent<Player>();
    p.AI = ai;
    p.gameController = &gc;
    p.hitPoint = &hit;
    p.attachPoint = &hand;
    p.racket = &racket;
    p.locomotion = &loco;
    return p;
}

void BuildCameras(Engine& e, GameObject& root, GameController& gc) {
    GameObject& cam = AddSceneCamera(e, root, "MainCamera");
    CameraRig& rig = cam.AddComponent<CameraRig>();
    rig.defaultBlendTime = 2.0f;
    gc.cameraRig = &rig;

    struct Shot {
        const char* name;
        int index, priority;
        glm::vec3 pos, lookAt;
        float fov;
    };
    // The opening view high over the near end, the low view of the players at the umpire's
    // chair from inside the walls, and the match view from behind the human's baseline.
    const Shot shots[] = {
        {"vc1", GameController::VC_1, 10, {9.0f, 20.0f, -28.0f}, {0.0f, 0.0f, 2.0f}, 45.0f},
        {"vcGame", GameController::VC_GAME, 5, {0.0f, 6.8f, -21.5f}, {0.0f, 0.0f, 2.0f}, 50.0f},
        {"vc2", GameController::VC_2, 5, {9.0f, 1.4f, -6.0f}, {5.7f, 1.0f, 0.0f}, 36.0f},
    };
    for (const Shot& s : shots) {
        GameObject& v = e.CreateObject(s.name, &root);
        v.transform().localPosition = s.pos;
        v.transform().LookAt(s.lookAt);
        auto& vc = v.AddComponent<VirtualCamera>();
        vc.priority = s.priority;
        vc.fieldOfView = s.fov;
        gc.vc[static_cast<std::size_t>(s.index)] = &vc;
        // Each shot fits itself to the window's shape; the play view also frames the court.
        auto& framing = v.AddComponent<MatchCameraFraming>();
        framing.gameController = &gc;
        framing.shot = s.index == GameController::VC_GAME ? MatchCameraFraming::Shot::Play
                       : s.index == GameController::VC_2  ? MatchCameraFraming::Shot::Side
                                                          : MatchCameraFraming::Shot::Establishing;
    }

    AddSun(e, root);
}

void LoadSounds(Engine& e, GameController& gc) {
    auto clip = [&e](const std::string& name) { return e.audio.LoadClip("sounds/" + name); };
    for (const char* name : kRefereeClips)
        gc.refereeVoice.push_back(clip(std::string("umpire/") + name));
    for (int n = 1; n <= 3; ++n) {
        gc.ballHit.push_back(clip("ball_hit_" + std::to_string(n)));
        gc.ballDrop.push_back(clip("ball_bounce_" + std::to_string(n)));
        gc.sndSteps.push_back(clip("step_" + std::to_string(n)));
    }
    gc.sndCrowd = {clip("crowd_out"), clip("crowd_applause")};
    gc.sndCoinSpin = clip("coin_spin");
}

void CopyColors(GameController& gc, const CourtData& data) {
    gc.colServe = data.Colors("colServe");
    gc.colNameBg = data.Colors("colNameBg");
    gc.colNameTxt = data.Colors("colNameTxt");
    gc.colSetFinishedBg = data.Colors("colSetFinishedBg");
    gc.colSetFinishedTxtLos = data.Colors("colSetFinishedTxtLos");
    gc.colSetFinishedTxtWin = data.Colors("colSetFinishedTxtWin");
    gc.colSetActiveBg = data.Colors("colSetActiveBg");
    gc.colSetActiveTxt = data.Colors("colSetActiveTxt");
    gc.colGameBg = data.Colors("colGameBg");
    gc.colGameTxt = data.Colors("colGameTxt");
    gc.colMessageBg = data.Colors("colMessageBg");
    gc.colMessageTxt = data.Colors("colMessageTxt");
    gc.serveGlow = data.serveGlow;
    gc.courtBounds = data.courtBounds;
}

GameObject& BuildMatchRoot(Engine& e, GameObject* parent) {
    const CourtData& data = GetCourtData(e);
    GameObject& root = e.CreateObject("GameController", parent);
    // The controller first: it is created, and starts, before the objects it drives.
    GameController& gc = root.AddComponent<GameController>();
    auto& crowd = root.AddComponent<AudioSource>();
    crowd.clip = e.audio.LoadClip("sounds/crowd_loop");
    crowd.loop = true;
    crowd.playOnAwake = true;
    crowd.volume = 0.0f;
    gc.ambientCrowd = &crowd;
    CopyColors(gc, data);
    LoadSounds(e, gc);
    gc.tempBall = e.resources.LoadTemplate(kTempBallPath);

    BuildCourtMarkers(e, root, gc, data);
    BuildBall(e, root, gc);
    // Both start beside their baselines and walk to the umpire's chair for the toss.
    gc.player = &BuildPlayer(e, root, gc, "player", false, {3.5f, 0.0f, -9.0f});
    gc.playerAI = &BuildPlayer(e, root, gc, "playerAI", true, {3.5f, 0.0f, 9.0f});

    // The glow over the tossed ball and the drills' target on the ground.
    GameObject& glow = e.CreateObject("sprBallGlow", &root);
    auto& glowSprite = glow.AddComponent<Sprite2D>();
    glowSprite.size = {0.45f, 0.45f};
    glowSprite.color = {0.0f, 1.0f, 0.0f, 0.0f};
    gc.sprBallGlow = &glowSprite;
    GameObject& target = e.CreateObject("trainingTarget", &root);
    target.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    target.transform().localPosition = {0.0f, 0.012f, 6.0f};
    auto& targetSprite = target.AddComponent<Sprite2D>();
    targetSprite.size = {0.16f, 0.16f};  // 6.25 times scaled: one unit per metre
    // Laid from the area's corner: the area spreads over the object's +x and +y (+z on the
    // ground), the reader's left and top of the picture.
    targetSprite.pivot = {1.0f, 0.0f};
    targetSprite.color = {0.2f, 1.0f, 0.3f, 0.5f};
    gc.trainingTarget = &targetSprite;
    target.SetActive(false);

    BuildCameras(e, root, gc);
    BuildMatchInterface(e, root, gc);
    BuildTutorialInterface(e, root);
    return root;
}

GameObject& BuildTempBall(Engine& e, GameObject* parent) {
    auto mat = Flat("TempBall", {0.85f, 0.95f, 0.2f, 1.0f});
    GameObject& obj = e.CreateObject("tempBall", parent);
    auto& r = obj.AddComponent<MeshRenderer>(Mesh::Sphere(kBallRadius, 12, 8), mat);
    TempBall& tb = obj.AddComponent<TempBall>();
    tb.meshRenderer = &r;
    return obj;
}

}  // namespace

void RegisterMatchTemplates(Engine& engine) {
    Resources& res = engine.resources;
    res.RegisterTemplate(kTempBallPath, BuildTempBall);
    res.RegisterTemplate("GameController", BuildMatchRoot);
    for (int model = 0; model < CourtData::MODEL_COUNT; ++model)
        res.RegisterTemplate("Courts/court_" + std::to_string(model),
                             [model](Engine& e, GameObject* parent) -> GameObject& {
                                 return BuildCourtModel(e, parent, model, GetCourtData(e));
                             });
}

}  // namespace sk
