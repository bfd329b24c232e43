// The racket as the shop shows it and the players carry it: an oval head on a throat and
// handle, a string bed, seven grips and seven dampeners, and a frame and strings look per
// model, dressed by its Racket component. The grip is at the origin, the shaft along +y,
// the strings in the x-y plane with their centre where the rig's "hitPoint" is.
#pragma once

namespace sk {

class Engine;
class GameObject;
class Racket;

// Builds "Racket" under parent and returns its Racket (showing model 0 of each part until
// told otherwise). scale: metres per unit of the parent.
Racket& BuildRacketModel(Engine& engine, GameObject& parent, float scale = 1.0f);

}  // namespace sk
