// The ball's flight model: shot arcs from free-fall timing, the toss, the bounce.
#include "game/actors/BallFlight.h"

#include <cmath>

namespace sk {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kMilesPerKilometre = 0.6213712f;

glm::vec3 Ground(const glm::vec3& p) {
    return {p.x, 0.0f, p.z};
}
}  // namespace

// Depends on the current gravityCoef, so a shot must set that before asking for any duration. With
// an effective gravity of 5, a 2.5 m fall takes 1 s.
float BallFlight::GetFreeFallDuration(float h) const {
    // A smash hit above its apex would need the fall of a negative height: no rising part.
    if (h <= 0.0f) return 0.0f;
    return std::sqrt(2.0f * h / (gravity * gravityCoef));
}

void BallFlight::SetupShot(const glm::vec3& hit, const glm::vec3& target, float maxHeight,
                           BallType type, const CourtRect& rect, float coef) {
    ballType = type;
    targetRect = rect;
    gravityCoef = 1.1f * coef;
    contacts = 0;
    velocityVector = glm::vec3(0.0f);

    startPos = Ground(hit);
    targetPos = Ground(target);
    heading = targetPos - startPos;
    distance = glm::length(heading);
    direction = distance > 0.0f ? heading / distance : glm::vec3(0.0f);
    playerShot = direction.z > 0.0f;
    shotHeading = startPos - targetPos;
    shotDistance = glm::length(shotHeading);
    shotDirection = distance > 0.0f ? shotHeading / distance : glm::vec3(0.0f);

    // A full arc is entered on the way up. Serves, and other shots hit at or above maxHeight
    // except smashes, enter at the apex and only fall.
    const bool fullArc = type == BallType::SMATCH || (type != BallType::SERVE && hit.y < maxHeight);
    sinMax = maxHeight;
    sinDuration = 2.0f * GetFreeFallDuration(maxHeight);
    if (fullArc) {
        // Fall from the apex plus the rise from the hit height. At effective gravity 5, apex 2.5
        // and hit height 1.6, this is 1 + 0.6 = 1.6 s.
        tFall = GetFreeFallDuration(maxHeight) + GetFreeFallDuration(maxHeight - hit.y);
        serveStart = 1.0f;
    } else {
        tFall = GetFreeFallDuration(maxHeight);
        serveStart = 0.5f;
    }
    shotSpeed = tFall > 0.0f ? distance / tFall : 0.0f;

    sinDistance = sinDuration * shotSpeed;
    // Both forms give sinDuration - tFall, so the clock ends at the landing: 2 - 1.6 = 0.4 in that
    // example. The second covers a zero-length shot.
    if (serveStart == 1.0f)
        simulationStart = sinDistance > 0.0f ? sinDuration * (1.0f - shotDistance / sinDistance)
                                             : sinDuration - tFall;
    else
        simulationStart = serveStart * sinDuration;
    shotDuration = simulationStart;
}

void BallFlight::SetupThrow(float elevation) {
    // Drops the last shot's multiplier, so each toss falls under the base gravity.
    gravityCoef = 1.0f;
    throwSpeed = 1.962f * elevation;
    ballType = BallType::THROW;
    velocityVector = glm::vec3(0.0f, elevation, 0.0f);
}

int BallFlight::ServeSpeedDisplay(float speed, int activeCourt) {
    // A speed of 20 shows as 210 km/h, or 130 mph after truncation.
    float v = 10.0f * (18.0f + 1.5f * (speed - 18.0f));
    if (activeCourt == 2 || activeCourt == 3) v *= kMilesPerKilometre;
    return static_cast<int>(v);
}

int BallFlight::ServeSpeedDisplay(int activeCourt) const {
    return ServeSpeedDisplay(shotSpeed, activeCourt);
}

bool BallFlight::LandingDue() const {
    // The toss is excluded because sinDuration still holds the previous shot's value.
    return shotDuration > sinDuration && sinDuration > 0.0f && ballType != BallType::THROW;
}

glm::vec3 BallFlight::SimulateNewPos(const glm::vec3& current, float dt) {
    // The arc ignores dt and reads shotDuration, which the caller must advance.
    if (InArcMode()) {
        const float span = sinDuration - simulationStart;
        const float u =
            span > 0.0f ? glm::clamp((shotDuration - simulationStart) / span, 0.0f, 1.0f) : 1.0f;
        const glm::vec3 p = startPos + (targetPos - startPos) * u;
        return {p.x, sinMax * std::sin(kPi * shotDuration / sinDuration), p.z};
    }
    velocityVector += glm::vec3(0.0f, -gravity * gravityCoef, 0.0f) * dt;
    // shotDirection points back at the hitter, so subtracting it moves the ball forward.
    return current + (velocityVector - shotDirection * shotSpeed) * dt;
}

void BallFlight::Bounce() {
    startPos = targetPos;
    sinMax *= 0.8f;
    // Keeps the time past the landing, so the next arc starts without a jump.
    shotDuration -= sinDuration;
    // Must be read before simulationStart is overwritten below.
    const float span = sinDuration - simulationStart;
    if (span > 0.0f) targetPos += direction * (shotSpeed * sinDuration / span);
    simulationStart = shotDuration;
}

glm::vec3 BallFlight::IntersectionOnLineZ(const glm::vec3& ballPos, float lineZ) const {
    // A path parallel to the line has no crossing, so the ball's own x is used.
    if (shotDirection.z == 0.0f) return {ballPos.x, 0.0f, lineZ};
    return {ballPos.x - (ballPos.z - lineZ) * shotDirection.x / shotDirection.z, 0.0f, lineZ};
}

int BallFlight::PreviewStart() const {
    // 100 makes ForEachPreviewPoint emit nothing.
    if (sinDuration <= 0.0f) return 100;
    return static_cast<int>(100.0f * simulationStart / sinDuration);
}

}  // namespace sk
