#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

// The rigid body of the older ball, reduced to what it sets: gravity, frozen motion, the angular
// speed limit, torques and velocity. Nothing integrates it: the older field never ran physics.
class FieldRigidBody : public engine::Component {
public:
    bool useGravity = false;
    bool freezePosition = false;
    bool freezeRotation = false;
    float maxAngularVelocity = 7;
    engine::Vector3 velocity{};
    engine::Vector3 torque{};

    void AddTorque(engine::Vector3 t) { torque = torque + t; }
};
