// Pieces shared by the match templates: the interface of the match root, the court models
// and the few mesh helpers they all use. Internal to game/templates.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace sk {

class Engine;
class GameController;
class GameObject;
class Material;
class Mesh;
struct CourtData;

namespace match_templates {

// Path of the temporary-ball template.
inline constexpr const char* kTempBallPath = "Match/TempBall";
// Layer of the net's collider; the ball casts against it.
inline constexpr int kNetLayer = 8;

std::shared_ptr<Material> Flat(const std::string& name, glm::vec4 color, int queue = 0);
// A child with a mesh at a local position.
GameObject& Solid(Engine& e, GameObject& parent, const std::string& name,
                  std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, glm::vec3 pos);

// The scene's main camera (sky background, far plane for the whole arena) and the sun over
// the courts, under root.
GameObject& AddSceneCamera(Engine& e, GameObject& root, const std::string& name);
void AddSun(Engine& e, GameObject& root);

// The canvas of the match root and everything on it; fills the controller's references.
void BuildMatchInterface(Engine& e, GameObject& root, GameController& gc);

// One court model (0 the practice court, 1 … 4 the match courts).
GameObject& BuildCourtModel(Engine& e, GameObject* parent, int model, const CourtData& data);

// The net's detection box and the net itself under "court/colliders".
void BuildNetColliders(Engine& e, GameObject& court, const CourtData& data);

}  // namespace match_templates
}  // namespace sk
