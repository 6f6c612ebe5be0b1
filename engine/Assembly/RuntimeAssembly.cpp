#include "engine/Assembly/RuntimeAssembly.h"

#include <memory>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/ContentCheck.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Audio/ClipFormat.h"
#include "engine/Core/ComponentType.h"
#include "engine/Core/ObservableLifecycleTrigger.h"
#include "engine/Core/Runtime.h"
#include "engine/Render/Shader.h"
#include "engine/Render/Texture.h"

namespace Engine {

// The core's own registered component: the core cannot see the registry, so it is named here.
TESSERA_CONTENT_NAME(ObservableLifecycleTrigger, "Engine.ObservableLifecycleTrigger");

namespace {
const ComponentType* FindRegistered(std::type_index type) {
    return TypeRegistry::Global().Find(type);
}

// The content check opens the files the drawing and sound layers read, the way they read them.
void ReadPicture(AssetDatabase& assets, const std::string& path) {
    (void)Texture::LoadPng(assets.Resolve(path));
}
void ReadShader(AssetDatabase& assets, const std::string& name) {
    (void)Shader::Parse(name, assets.Text("shaders/" + name));
}
void ReadSound(AssetDatabase& assets, const std::string& path) {
    (void)ClipFormat::Read(assets.Resolve(path));
}

// Runs during static initialisation: the core's hooks are constant-initialised pointers, ready before it.
[[maybe_unused]] const bool installed = [] {
    Runtime::SetAssembler(&RuntimeAssembly::Assemble);
    ComponentType::SetLookup(&FindRegistered);
    ContentCheck::SetReader(FileKind::Picture, &ReadPicture);
    ContentCheck::SetReader(FileKind::Shader, &ReadShader);
    ContentCheck::SetReader(FileKind::Sound, &ReadSound);
    return true;
}();
}  // namespace

void RuntimeAssembly::Assemble(Runtime& runtime) {
    runtime.SetContent(std::make_unique<AssetDatabase>(runtime, runtime.Options().contentRoot));
}

}  // namespace Engine
