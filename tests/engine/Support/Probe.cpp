#include "Probe.h"

#include "Sample.h"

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
TESSERA_REGISTER_DERIVED(Spawner, Probe);

void Quitter::Awake() {
    Probe::Awake();
    Engine::Destroy(Object());
}

void Spawner::OnDestroy() {
    Probe::OnDestroy();
    auto* child = Engine::SceneObject::Create("Spawned")->AddComponent<Probe>();
    child->recordTicks = false;
}

TESSERA_REGISTER_DERIVED(Maker, Probe);

void Maker::Awake() {
    Probe::Awake();
    Engine::SceneObject::Create("Made");
}

void RegisterTestTypes() {
    auto& r = Engine::TypeRegistry::Global();
    r.Add<Probe>("Test.Probe");
    r.Add<Quitter>("Test.Quitter");
    r.Add<Spawner>("Test.Spawner");
    r.Add<Maker>("Test.Maker");
    r.Add<Sample>("Test.Sample");
    r.AddEnumValues<Mood>({{"Calm", 0}, {"Busy", 1}, {"Angry", 7}});
}

}  // namespace TestSupport
