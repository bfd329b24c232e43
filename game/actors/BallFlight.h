// The match ball's flight model without the scene: a shot is a straight ground path at
// constant speed under a sine height profile whose length comes from free fall; the serve
// toss is plain free flight under gravity. Ball adds the court, the players and the calls.
#pragma once

#include <cmath>
#include <glm/glm.hpp>

#include "game/actors/BallType.h"
#include "game/match/CourtRect.h"

namespace sk {

struct BallFlight {
    // One point of the trajectory preview.
    struct PreviewPoint {
        glm::vec3 position{0.0f};
        float fraction = 0.0f;  // (i + k) / 100: how far along the whole arc
    };

    float gravity = 5.0f;  // base gravity
    float gravityCoef =
        1.0f;  // per-shot multiplier: 1.1 x the hitter's coefficient; 1 for the toss
    glm::vec3 velocityVector{0.0f};  // free flight only
    glm::vec3 startPos{0.0f};        // ground point where the current arc starts
    glm::vec3 targetPos{0.0f};       // ground point where it lands
    glm::vec3 heading{0.0f};         // targetPos - startPos
    float distance = 0.0f;           // |heading|
    glm::vec3 direction{0.0f};       // heading / distance
    glm::vec3 shotHeading{0.0f};     // startPos - targetPos
    float shotDistance = 0.0f;       // |shotHeading|
    glm::vec3 shotDirection{0.0f};   // shotHeading / distance: points back at the hitter
    float shotSpeed = 0.0f;          // ground speed of the shot
    float throwSpeed = 0.0f;         // 1.962 x the toss elevation (graded by the server)
    float tFall = 0.0f;              // time from the hit to the first landing
    float sinDuration = 0.0f;        // one whole sine arc: twice the free fall from the apex
    float sinMax = 0.0f;             // apex height of the current arc
    float sinDistance = 0.0f;        // sinDuration x shotSpeed
    float serveStart = 0.5f;         // 0.5: arc entered at its apex; 1: entered on the way up
    float shotDuration = 0.0f;       // the arc clock
    float simulationStart = 0.0f;    // clock value where the ground interpolation starts
    BallType ballType = BallType::SERVE;
    CourtRect targetRect;     // where the current shot must land
    int contacts = 0;         // ground contacts since the last shot
    bool playerShot = false;  // the current shot travels toward +z (the human hit it)

    // sqrt(2h / (gravity x gravityCoef)); 0 for h <= 0 (a smash hit above its apex).
    float GetFreeFallDuration(float h) const;
    // Starts a shot from hit (world point) to target (ground is taken from x, z) with apex
    // maxHeight: steps 1-7 and 10 of the shot set-up (no scene work).
    void SetupShot(const glm::vec3& hit, const glm::vec3& target, float maxHeight, BallType type,
                   const CourtRect& rect, float coef);
    // The serve toss: free flight upward at elevation.
    void SetupThrow(float elevation);
    // Displayed serve speed for the current shotSpeed: km/h, or mph on courts 2 and 3.
    int ServeSpeedDisplay(int activeCourt) const;
    static int ServeSpeedDisplay(float shotSpeed, int activeCourt);
    // True when the arc clock has run past the current arc (the ball lands this frame).
    bool LandingDue() const;
    // Arc mode: type not THROW and a positive sine duration.
    bool InArcMode() const { return ballType != BallType::THROW && sinDuration > 0.0f; }
    // Position for this frame; current is the ball's position (free flight moves from it).
    glm::vec3 SimulateNewPos(const glm::vec3& current, float dt);
    // After a landing: a second arc of the same duration, 80 % as high, further along.
    void Bounce();
    // The landing point lies inside targetRect.
    bool LandedIn() const { return targetRect.Contains(glm::vec2(targetPos.x, targetPos.z)); }
    // Where the shot's ground line through ballPos crosses z = lineZ.
    glm::vec3 IntersectionOnLineZ(const glm::vec3& ballPos, float lineZ) const;
    // d / shotSpeed.
    float TimeToDistance(float d) const { return d / shotSpeed; }
    // The remaining arc as preview points (empty when the arc is past its start).
    int PreviewStart() const;
    template <class F>
    void ForEachPreviewPoint(F&& f) const;
};

template <class F>
void BallFlight::ForEachPreviewPoint(F&& f) const {
    const int k = PreviewStart();
    if (k >= 100) return;
    for (int i = 0; i <= 99 - k; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(100 - k);
        glm::vec3 p = startPos + (targetPos - startPos) * u;
        const float frac = static_cast<float>(i + k) / 100.0f;
        p.y = sinMax * std::sin(3.14159265358979f * frac);
        f(PreviewPoint{p, frac});
    }
}

}  // namespace sk
