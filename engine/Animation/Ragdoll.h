// The switch for every ragdoll bone below its object: off, the animator drives them; on, physics does.
#pragma once

#include <string>
#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"

namespace Engine {

class RagdollBone;

class Ragdoll final : public Behaviour {
    TESSERA_TYPE(Ragdoll);

public:
    // Named apart from Component::SetEnabled, which switches this component itself.
    bool IsSimulated() const { return simulated_; }
    void SetSimulated(bool on);

    // The ragdoll bones on this object and below it, inactive ones included.
    std::vector<RagdollBone*> Bones() const;

    void Start() override;
    void LateUpdate() override;

private:
    // Designer fields: start switched on; switch on once the animator on this object is in a state with
    // this tag on its first layer (empty: only code switches it).
    bool simulated_ = false;
    std::string switchOnTag_;
};

}  // namespace Engine
