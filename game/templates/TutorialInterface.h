// The pieces of the tutorial's hint panel that its template adds on top of the panel the
// match interface lays out, and the panel's values for scenarios.
#pragma once

namespace sk {

class Engine;
class GameObject;

namespace match_templates {

// Completes the hint panel under root's "Canvas/tutorial" (the hand's pointing finger, the
// note line) and registers the values "tutorial.step", "tutorial.shown", "tutorial.note" and
// "tutorial.awaiting".
void BuildTutorialInterface(Engine& e, GameObject& root);

}  // namespace match_templates
}  // namespace sk
