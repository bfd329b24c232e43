// The one match ball: scripted shot arcs and the toss (BallFlight), plus what the ball does
// to the match: tells the receiver, calls the lines, ends the rally on out, net, a second
// bounce or leaving the court, and keeps its shadow, trail and landing marker up to date.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/actors/BallFlight.h"

namespace sk {

class GameController;
class GameObject;
class ParticleEmitter;
class TrailRenderer;
class MeshRenderer;

class Ball : public Component, public BallFlight {
public:
    // Scene flags.
    bool drawCurve = false;  // preview as a dotted arc
    bool drawLine = false;   // preview as dots on the ground
    int netMask = 0;         // collision layer bits of the net (1 << layer)

    bool simulateBall = false;  // in play and updated (false while held)
    bool simulateMove = true;   // arc and free-flight motion enabled
    bool resetTrail = false;    // clear the trail on the next update
    bool interrupted = false;   // the point has ended for this ball
    glm::vec3 newPos{0.0f};     // position computed this frame
    glm::vec3 lastPos{0.0f};    // last frame's computed position

    Ref<GameController> gameController;  // set by the match controller
    Ref<TrailRenderer> trail;
    Ref<ParticleEmitter> particles;  // preview dots
    Ref<GameObject> shadow;          // "ballShadow" beside the ball
    Ref<GameObject> netDetection;    // "court/colliders/net_detection" beside the ball
    Ref<MeshRenderer> meshRenderer;  // the ball's own mesh

    // Net seams. netBoxContains: the world bounds of the net detection box hold p.
    // netRaycast: a ray from origin along dir (unit) within maxDistance hits the net (netMask
    // layers); writes the hit point. Set at Start from the court's colliders; tests may
    // replace them.
    std::function<bool(const glm::vec3& p)> netBoxContains;
    std::function<bool(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                       glm::vec3& hit)>
        netRaycast;

    void Awake() override;   // defaults, ResetBall
    void Start() override;   // finds trail, emitter and mesh; installs the net queries
    void Update() override;  // per-frame update (clock, flight, shadow, marker, leaving court)

    // Starts a shot from hitPoint to targetPos with apex maxHeight, judged against rect;
    // coef is the hitter's shot coefficient.
    void SetTarget(glm::vec3 hitPoint, glm::vec3 targetPos, float maxHeight, BallType type,
                   CourtRect rect, float coef);
    // Contacts 0, start at the current position, velocity (0, 3, -15), trail cleared.
    void ResetBall();
    // Attaches the ball to a holder (hand point, machine spawn) and takes it out of play.
    void PlaceBall(GameObject* parent);
    // Lets go of the holder for the toss: back under the match root, where it is.
    void Release();
    // The point is over for this ball: stop and hide it.
    void Interrupt();
    void ResetTrail();
    // The ball's (x, z) lies in rect.
    bool IsBallInRect(const CourtRect& rect) const;
    // Ground distance from the ball to p.
    float DistanceToPoint(const glm::vec3& p) const;
    using BallFlight::TimeToDistance;
    // Where the shot line through the ball crosses z = lineZ.
    glm::vec3 IntersectionOnLineZ(float lineZ) const;
    // One flight step: landing test, new position, net test (called by hitters too).
    void UpdateBall();
    // Landing: line calls, in/out, bounce, second contact.
    void HandleContact();
    // Lower second arc after a landing.
    void BallBounce();
    // The ball met the net at impact.
    void BallNetHit(glm::vec3 impact);
    // Pauses and prompts of the match tutorial.
    void UpdateTutorial();
    // Preview of the remaining arc; draws only when draw is set and the human hit it.
    void DrawTrajectory(bool draw);

    // Default net queries against the court's net box colliders (when not set already).
    void InstallNetQueries();

private:
    // An object beside the ball in the match root ("ballShadow", "court/...").
    GameObject* FindBeside(const char* path) const;
    void UpdateShadow();
    void UpdateMarker();
    void CheckLeftCourt();
    // A flight that never comes down (a target that is not a number) still ends the point.
    void CheckLongFlight();

public:
    // Longest a shot may stay in the air before its landing, in game seconds; real shots
    // land within about three.
    static constexpr float kLongestFlight = 10.0f;

private:
    float sinceLanding_ = 0.0f;   // game time since the shot or the last ground contact
    bool InTraining() const;      // a drill is running
    bool InMachineDrill() const;  // a drill other than the power drill
    bool Interrupted() const;     // the match is between rallies
};

}  // namespace sk
