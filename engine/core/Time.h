// Frame timing. Game time is the frame step times the time scale; real time is the step.
#pragma once

#include <cstdint>

namespace sk {

struct Time {
    float deltaTime = 0.0f;          // game seconds of this frame (scaled)
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    float smoothDeltaTime = 0.0f;    // game frame time smoothed over recent frames
    float timeScale = 1.0f;          // 0 stops game time, below 1 is slow motion
    double time = 0.0;               // game seconds since start
    double unscaledTime = 0.0;       // real seconds since start
    std::int64_t frameCount = 0;
    int targetFrameRate = 60;
    float maximumDeltaTime = 1.0f / 3.0f;

    void Advance(float realStep) {
        unscaledDeltaTime = realStep;
        deltaTime = realStep * timeScale;
        time += deltaTime;
        unscaledTime += realStep;
        smoothDeltaTime = frameCount == 0 ? deltaTime : smoothDeltaTime * 0.8f + deltaTime * 0.2f;
        ++frameCount;
    }
};

}  // namespace sk
