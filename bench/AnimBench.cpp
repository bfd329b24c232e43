// What the court's animation and queries cost per frame: the two players (locomotion, shot
// layers, blend) and the nine officials advancing one frame, and ray casts against a court's
// worth of colliders.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Locomotion.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace {

using namespace sk;

// The cast is built once, before the timed loop, so scene setup stays out of the figure. Animators
// are made per figure even where two share a clip set. The two Locomotion pointers are kept
// because the loop has to steer the players.
void BM_CourtAnimationFrame(benchmark::State& state) {
    Engine engine;
    Locomotion* players[2];
    for (int i = 0; i < 2; ++i) {
        GameObject& p = engine.CreateObject("player" + std::to_string(i));
        p.AddComponent<Animator>("animation/player");
        players[i] = &p.AddComponent<Locomotion>();
    }
    for (int i = 0; i < 6; ++i)
        engine.CreateObject("linesman").AddComponent<Animator>("animation/linesman");
    engine.CreateObject("umpire").AddComponent<Animator>("animation/umpire");
    for (int i = 0; i < 2; ++i)
        engine.CreateObject("ballboy").AddComponent<Animator>("animation/ballboy");
    int frame = 0;
    for (auto _ : state) {
        // New orders every 90 frames, 1.5 s of game time, keep running and shot layers busy
        // instead of letting the players settle. Frame 0 sends both to x = -3 with shot 88602,
        // frame 90 to x = 3 with shot 88501, and frame 180 starts the pair again.
        if (frame % 90 == 0)
            for (int i = 0; i < 2; ++i) {
                float side = (frame / 90) % 2 ? 3.0f : -3.0f;
                players[i]->SetTargetPosition({side, 0.0f, i ? 12.0f : -12.0f}, 1.0f);
                players[i]->PlayShot(frame % 180 ? 88501 : 88602, 1);
            }
        engine.Step(1.0f / 60.0f);
        ++frame;
    }
}
BENCHMARK(BM_CourtAnimationFrame);

void BM_RaycastCourtColliders(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& g = engine.CreateObject("wall");
        g.layer = i % 4;
        // Ten walls to a row, rows 3 apart: wall 23 stands at x = -2, z = -9, turned 161 degrees.
        // The differing yaws keep the boxes from all being axis-aligned.
        g.transform().localPosition = {static_cast<float>(i % 10) - 5.0f, 1.0f,
                                       static_cast<float>(i / 10) * 3.0f - 15.0f};
        g.transform().SetEulerAngles({0.0f, 7.0f * static_cast<float>(i), 0.0f});
        g.AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(0.8f, 2.0f, 0.2f));
    }
    Physics::SetGroundPlane(engine, true);
    // Starts 5 units before the first row at z = -15 and runs down the rows with a slight drift.
    Ray ray{{0.3f, 0.5f, -20.0f}, {0.01f, -0.005f, 1.0f}};
    RaycastHit hit;
    for (auto _ : state) {
        bool found = Physics::Raycast(engine, ray, 100.0f, Physics::kAllLayers, hit);
        // Without these sinks the compiler could drop work whose result nobody reads.
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(hit.distance);
    }
}
BENCHMARK(BM_RaycastCourtColliders)->Arg(10)->Arg(50);

}  // namespace
