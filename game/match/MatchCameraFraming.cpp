#include "game/match/MatchCameraFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/render/VirtualCamera.h"
#include "game/actors/Ball.h"
#include "game/actors/Player.h"
#include "game/match/GameController.h"

namespace sk {

namespace {

constexpr float kWideAspect = 16.0f / 9.0f;
constexpr float kTallAspect = 9.0f / 16.0f;

// The court the play view always holds: the doubles lines with a little room outside them,
// from 1.5 m behind the human's baseline to the far baseline, and the opponent's height
// just behind it.
constexpr float kCourtHalfWidth = 5.5f + 0.6f;
constexpr float kNearZ = -11.9f - 1.5f;
constexpr float kFarZ = 11.9f;
constexpr float kOpponentHeight = 2.0f;
constexpr float kOpponentZ = 13.5f;
constexpr float kNetPostX = 6.4f;
constexpr float kNetHeight = 1.07f;
// The human is kept whole: feet, head and a little either side.
constexpr float kHumanHeight = 1.9f;
constexpr float kHumanHalfWidth = 0.4f;

// Screen margins as shares of the width and height. Wide screens keep the stands and the sky
// over the far end; tall ones spend their height on the court and leave just the room the
// scoreboard takes at the top. The boost button sits at the bottom.
constexpr float kMarginSide = 0.03f;
constexpr float kWideHeadroom = 0.28f;
constexpr float kTallHeadroom = 0.10f;
constexpr float kMarginBottom = 0.05f;

// How far the play view looks down: a low angle on wide screens, steeper (never beyond the
// last) where the court has to stand upright in a narrow picture.
constexpr float kWidePitch = 18.0f;
constexpr float kSteepestPitch = 50.0f;
constexpr float kPlayFov = 50.0f;
constexpr float kPlayWidestFov = 66.0f;

// Real seconds it takes to settle on a new framing, the ball drift and the side shot's aim.
constexpr float kPoseRate = 6.0f;
constexpr float kFollowRate = 1.5f;
constexpr float kAimRate = 2.5f;

float Approach(float rate, float dt) {
    return 1.0f - std::exp(-rate * dt);
}

glm::quat Looking(const glm::vec3& dir) {
    glm::vec3 d = glm::normalize(dir);
    glm::vec3 up = std::abs(d.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::quatLookAtLH(d, up);
}

}  // namespace

float MatchCameraFraming::ScreenAspect(int width, int height) {
    if (width <= 0 || height <= 0) return kWideAspect;
    return static_cast<float>(width) / static_cast<float>(height);
}

float MatchCameraFraming::FieldOfViewFor(float aspect, float base, float widest) {
    float halfWidth = std::tan(glm::radians(base) * 0.5f) * kWideAspect;
    float fov = glm::degrees(2.0f * std::atan(halfWidth / std::max(aspect, 0.05f)));
    return std::clamp(fov, base, std::max(base, widest));
}

namespace {

// The court and the extra points in the axes of a view pitched down by `pitch`, about the
// world origin; the camera then stands at right * ox + up * oy - forward * d.
struct PlayFit {
    glm::quat rotation;
    std::vector<glm::vec3> points;
    float tTop, tBottom, tSide;
    float across = 0.0f;  // how far back the width needs the camera
    float along = 0.0f;   // how far back the height needs it

    float distance() const { return std::max(across, along); }
};

PlayFit FitAt(float pitch, const std::vector<glm::vec3>& world, float t, float aspect,
              float marginTop) {
    PlayFit f;
    f.rotation = Looking({0.0f, -std::sin(pitch), std::cos(pitch)});
    const glm::vec3 right = f.rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = f.rotation * glm::vec3(0, 1, 0);
    const glm::vec3 fwd = f.rotation * glm::vec3(0, 0, 1);
    f.points.reserve(world.size());
    for (const glm::vec3& p : world)
        f.points.push_back({glm::dot(p, right), glm::dot(p, up), glm::dot(p, fwd)});
    f.tTop = t * (1.0f - 2.0f * marginTop);
    f.tBottom = t * (1.0f - 2.0f * kMarginBottom);
    f.tSide = t * aspect * (1.0f - 2.0f * kMarginSide);
    // The nearest distance back along the view at which every pair of points fits between
    // opposite edges of the picture, the camera free to shift across and up; nothing comes
    // closer than a metre.
    f.across = f.along = std::numeric_limits<float>::lowest();
    for (const glm::vec3& a : f.points) {
        f.along = std::max(f.along, 1.0f - a.z);
        for (const glm::vec3& b : f.points) {
            f.along = std::max(f.along,
                               (a.y - b.y - f.tTop * a.z - f.tBottom * b.z) / (f.tTop + f.tBottom));
            f.across = std::max(f.across, (a.x - b.x - f.tSide * (a.z + b.z)) / (2.0f * f.tSide));
        }
    }
    return f;
}

}  // namespace

MatchCameraFraming::Pose MatchCameraFraming::PlayView(float aspect,
                                                      const std::vector<glm::vec3>& extra,
                                                      float followX) {
    aspect = std::max(aspect, 0.05f);
    const float tall = std::clamp((kWideAspect - aspect) / (kWideAspect - kTallAspect), 0.0f, 1.0f);
    const float marginTop = kWideHeadroom + (kTallHeadroom - kWideHeadroom) * tall;
    Pose pose;
    pose.fieldOfView = FieldOfViewFor(aspect, kPlayFov, kPlayWidestFov);
    const float t = std::tan(glm::radians(pose.fieldOfView) * 0.5f);

    std::vector<glm::vec3> world = {
        {-kCourtHalfWidth, 0.0f, kNearZ},
        {kCourtHalfWidth, 0.0f, kNearZ},
        {-kCourtHalfWidth, 0.0f, kFarZ},
        {kCourtHalfWidth, 0.0f, kFarZ},
        {-kNetPostX, kNetHeight, 0.0f},
        {kNetPostX, kNetHeight, 0.0f},
        {-kCourtHalfWidth, kOpponentHeight, kOpponentZ},
        {kCourtHalfWidth, kOpponentHeight, kOpponentZ},
    };
    world.insert(world.end(), extra.begin(), extra.end());

    // When the width holds the camera back, the height has room to spare: look down more
    // steeply until the court stands up to fill it.
    float lo = glm::radians(kWidePitch), hi = glm::radians(kSteepestPitch);
    PlayFit fit = FitAt(lo, world, t, aspect, marginTop);
    if (fit.across > fit.along) {
        PlayFit steep = FitAt(hi, world, t, aspect, marginTop);
        if (steep.across > steep.along) {
            fit = std::move(steep);
        } else {
            for (int k = 0; k < 20; ++k) {
                float mid = 0.5f * (lo + hi);
                PlayFit f = FitAt(mid, world, t, aspect, marginTop);
                (f.across > f.along ? lo : hi) = mid;
            }
            fit = FitAt(hi, world, t, aspect, marginTop);
        }
    }

    // Where the camera may then stand across and up: vertically it keeps the court in the
    // middle of the room, across it drifts with the ball as far as the room allows.
    const float d = fit.distance();
    float xLo = std::numeric_limits<float>::lowest(), xHi = std::numeric_limits<float>::max();
    float yLo = xLo, yHi = xHi;
    for (const glm::vec3& p : fit.points) {
        float z = p.z + d;
        xLo = std::max(xLo, p.x - fit.tSide * z);
        xHi = std::min(xHi, p.x + fit.tSide * z);
        yLo = std::max(yLo, p.y - fit.tTop * z);
        yHi = std::min(yHi, p.y + fit.tBottom * z);
    }
    float ox = xLo <= xHi ? std::clamp(followX, xLo, xHi) : 0.5f * (xLo + xHi);
    float oy = 0.5f * (yLo + yHi);
    pose.rotation = fit.rotation;
    pose.position = fit.rotation * glm::vec3(ox, oy, -d);
    return pose;
}

void MatchCameraFraming::Awake() {
    vc_ = GetComponent<VirtualCamera>();
    base_.position = transform().position();
    base_.rotation = transform().rotation();
    base_.fieldOfView = vc_ ? vc_->fieldOfView : 60.0f;
}

void MatchCameraFraming::Start() {
    snapped_ = false;
    Update();
}

MatchCameraFraming::Pose MatchCameraFraming::Target(float aspect) {
    GameController* gc = gameController.get();
    float dt = time().unscaledDeltaTime;
    switch (shot) {
        case Shot::Establishing: {
            Pose p = base_;
            p.fieldOfView = FieldOfViewFor(aspect, base_.fieldOfView, 75.0f);
            return p;
        }
        case Shot::Side: {
            // The players meet beside the umpire's chair, which some courts put at -x.
            if (chairSide_ == 0.0f) {
                GameObject* court = gc ? gc->activeCourtObj.get() : nullptr;
                if (GameObject* chair = court ? court->FindDeep("UmpireChair") : nullptr)
                    chairSide_ = chair->transform().position().x < 0.0f ? -1.0f : 1.0f;
            }
            const glm::vec3 mirror{chairSide_ < 0.0f ? -1.0f : 1.0f, 1.0f, 1.0f};
            Pose p = base_;
            p.position *= mirror;
            p.fieldOfView = FieldOfViewFor(aspect, base_.fieldOfView, 70.0f);
            // Between the players as they walk up to the chair. A drill has no toss and no
            // opponent: the shot keeps to the chair.
            Player* human = gc ? gc->player.get() : nullptr;
            Player* opponent = gc ? gc->playerAI.get() : nullptr;
            if (!human || !opponent || !human->gameObject().activeInHierarchy() ||
                !opponent->gameObject().activeInHierarchy()) {
                glm::vec3 f = base_.rotation * glm::vec3(0, 0, 1) * mirror;
                aim_ = p.position + f * 6.0f;
                p.rotation = Looking(f);
                return p;
            }
            glm::vec3 want =
                0.5f * (human->transform().position() + opponent->transform().position());
            want.y = sideAimHeight;
            aim_ = snapped_ ? glm::mix(aim_, want, Approach(kAimRate, dt)) : want;
            p.rotation = Looking(aim_ - p.position);
            return p;
        }
        case Shot::Play:
        default:
            break;
    }

    std::vector<glm::vec3> extra;
    float wantFollow = 0.0f;
    if (gc) {
        if (Player* human = gc->player.get(); human && human->gameObject().activeInHierarchy()) {
            glm::vec3 at = human->transform().position();
            for (float dx : {-kHumanHalfWidth, kHumanHalfWidth})
                for (float y : {0.0f, kHumanHeight}) extra.push_back({at.x + dx, y, at.z});
        }
        if (Ball* ball = gc->ball.get(); ball && ball->gameObject().activeInHierarchy())
            wantFollow =
                std::clamp(ball->transform().position().x * followBall, -maxFollow, maxFollow);
    }
    follow_ = snapped_ ? follow_ + (wantFollow - follow_) * Approach(kFollowRate, dt) : wantFollow;
    return PlayView(aspect, extra, follow_);
}

void MatchCameraFraming::Update() {
    const Device& device = engine().device;
    Pose want = Target(ScreenAspect(device.screenWidth, device.screenHeight));
    if (!snapped_) {
        current_ = want;
        snapped_ = true;
    } else {
        float k = Approach(kPoseRate, time().unscaledDeltaTime);
        current_.position = glm::mix(current_.position, want.position, k);
        current_.rotation = glm::slerp(current_.rotation, want.rotation, k);
        current_.fieldOfView += (want.fieldOfView - current_.fieldOfView) * k;
    }
    Apply(current_);
}

void MatchCameraFraming::Apply(const Pose& pose) {
    transform().SetPosition(pose.position);
    transform().SetRotation(pose.rotation);
    if (VirtualCamera* vc = vc_.get()) vc->fieldOfView = pose.fieldOfView;
}

}  // namespace sk
