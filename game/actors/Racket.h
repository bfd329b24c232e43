// A racket assembled from four parts (frame, grip, strings, dampener): shows the chosen models
// on the 3D racket in the shop and in the player's hand.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Material;
class MeshRenderer;

class Racket : public Component {
public:
    bool inShop = false;                                // the shop's display racket
    std::vector<std::shared_ptr<Material>> matRacket;   // one per frame model
    std::vector<std::shared_ptr<Material>> matStrings;  // one per strings model
    std::vector<Ref<GameObject>> dampeners;             // one per dampener model

    // Gathered from the children at set-up.
    std::vector<Ref<MeshRenderer>> rendFrame;
    std::vector<Ref<MeshRenderer>> rendStrings;
    std::vector<Ref<MeshRenderer>> rendStrings2;
    std::vector<Ref<GameObject>> grips;  // one per grip model, in child order

    // Showing shows the parts in use.
    void OnEnable() override;

    // Rebuilds the piece lists from the direct children: "racket" children give the frame
    // surface, "Strings", "Strings/Strings" and the grips under "uchiti".
    void CollectParts();
    // Shows the given models (argument order as the callers pass it).
    void SetStats(int _grip, int _frame, int _strings, int _dampener);
    void SetGrip(int id);
    void SetFrame(int id);
    void SetStrings(int id);
    void SetDampener(int id);
};

}  // namespace sk
