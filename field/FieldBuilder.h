#pragma once

namespace engine {
class GameObject;
}
class BTPlayManager;
class CoreResourceManager;
class CurveManager;
class Ground;
class NewBall;

// What the match field is made of once built.
struct FieldObjects {
    engine::GameObject* root = nullptr;
    Ground* ground = nullptr;
    CurveManager* curves = nullptr;
    NewBall* ball = nullptr;
    CoreResourceManager* core = nullptr;
    BTPlayManager* director = nullptr;
};

// Builds the match field under `parent`: the ground with its pictures and 24 anchors, the curve
// set with the fourteen ball paths, the walls, the ball, the actor templates, the field holder
// (whose first frame creates the actors) and the play director with its trees. The match scene
// calls it once; the curve set becomes the one the ball and the tasks fly on.
FieldObjects BuildField(engine::GameObject* parent, int depth = 1);
