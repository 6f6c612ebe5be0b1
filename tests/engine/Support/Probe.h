// A component that writes every lifecycle call it receives to a shared log, for order tests.
#pragma once

#include <string>
#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"

namespace TestSupport {

std::vector<std::string>& Journal();

class Probe : public Engine::Behaviour {
    TESSERA_TYPE(Probe);

public:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    std::string label;
    bool recordTicks = true;
    // Designer fields, to test reading and copying.
    int _Count = 0;
    float _Speed = 1.5f;
    std::string _Title;
    Engine::Vector3 _Offset{0, 0, 0};
    Engine::Ref<Engine::SceneObject> _Target;
    Engine::Ref<Probe> _Partner;

private:
    void Note(const char* what);
};

// Removes its own object at creation, as a duplicate singleton does; records whether it ever started.
class Quitter : public Probe {
    TESSERA_TYPE(Quitter);

public:
    void Awake() override;
};

// Creates a new root object while it is being destroyed.
class Spawner : public Probe {
    TESSERA_TYPE(Spawner);

public:
    void OnDestroy() override;
};

// Makes a new root object ("Made") at creation, as a spawner set up by a scene does.
class Maker : public Probe {
    TESSERA_TYPE(Maker);

public:
    void Awake() override;
};

}  // namespace TestSupport
