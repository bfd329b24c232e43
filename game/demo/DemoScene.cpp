#include "game/demo/DemoScene.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace sk {

namespace {

// Bounces a ball across the ground and counts its bounces, so a scenario can watch the
// frame loop, timed sequences and the store working together.
class DemoBall : public Component {
public:
    int bounces = 0;
    float speed = 4.0f;

    void Start() override { StartCoroutine(CountBounces()); }

    void Update() override {
        phase_ += time().deltaTime * speed;
        float height = std::fabs(std::sin(phase_)) * 1.5f;
        transform().localPosition = glm::vec3(std::sin(phase_ * 0.25f) * 3.0f, 0.033f + height, 0.0f);
    }

private:
    Task CountBounces() {
        while (true) {
            co_await Seconds(3.14159265 / speed);
            ++bounces;
            engine().store().SetInt("demo.bounces", bounces);
        }
    }
    float phase_ = 0.0f;
};

void BuildDemo(Engine& engine) {
    GameObject& root = engine.CreateObject("Demo");
    engine.CreateObject("Ground", &root);
    GameObject& ball = engine.CreateObject("Ball", &root);
    ball.AddComponent<DemoBall>();
}

}  // namespace

void RegisterDemoScene(Engine& engine) {
    engine.RegisterScene(kDemoScene, BuildDemo);
    engine.automation.RegisterValue("demo.bounces", [](Engine& e) -> std::optional<std::string> {
        GameObject* ball = e.Find("Demo/Ball");
        if (!ball) return std::nullopt;
        auto* b = ball->GetComponent<DemoBall>();
        return b ? std::optional<std::string>(std::to_string(b->bounces)) : std::nullopt;
    });
}

}  // namespace sk
