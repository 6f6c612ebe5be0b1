/*
 * Turns lifecycle callbacks into text entries in one journal that all probes of the process share,
 * so a test can compare the order of calls across objects. The derived types run the base callback
 * first and then destroy or create objects from inside it, which puts the engine's handling of
 * such changes into the same record. The journal outlives each runtime, so it has to be cleared
 * between tests.
 */
#include "Probe.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Time.h"

namespace TestSupport {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

TESSERA_REGISTER(Probe, _Count, _Speed, _Title, _Offset, _Target, _Partner);
TESSERA_CONTENT_NAME(Probe, "Test.Probe");

// An entry reads like "Hip.Awake"; the object's name stands in while label is empty.
void Probe::Note(const char* what) { Journal().push_back((label.empty() ? Object()->Name() : label) + "." + what); }
void Probe::Awake() { Note("Awake"); }
void Probe::OnEnable() { Note("OnEnable"); }
void Probe::Start() { Note("Start"); }
void Probe::FixedUpdate() {
    if (recordTicks) Note("FixedUpdate");
}
void Probe::Update() {
    if (recordTicks) Note("Update");
}
void Probe::LateUpdate() {
    if (recordTicks) Note("LateUpdate");
}
void Probe::OnDisable() { Note("OnDisable"); }
void Probe::OnDestroy() { Note("OnDestroy"); }

TESSERA_REGISTER_DERIVED(Quitter, Probe);
TESSERA_CONTENT_NAME(Quitter, "Test.Quitter");
TESSERA_REGISTER_DERIVED(Spawner, Probe);
TESSERA_CONTENT_NAME(Spawner, "Test.Spawner");

void Quitter::Awake() {
    Probe::Awake();
    Engine::Destroy(Object());
}

void Spawner::OnDestroy() {
    Probe::OnDestroy();
    auto* child = Engine::SceneObject::Create("Spawned")->AddComponent<Probe>();
    // Keeps per-frame entries of the new object out of the journal; its other callbacks are still
    // noted.
    child->recordTicks = false;
}

TESSERA_REGISTER_DERIVED(Maker, Probe);
TESSERA_CONTENT_NAME(Maker, "Test.Maker");

void Maker::Awake() {
    Probe::Awake();
    Engine::SceneObject::Create("Made");
}

}  // namespace TestSupport
