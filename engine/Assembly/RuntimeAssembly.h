// Puts a runtime together from the layers above its core: installs the asset database as every new runtime's
// content, the type registry as the look-up of component types, and the content check's readers of pictures,
// shaders and sounds. It installs itself once, while the program starts, so no code calls it: every program
// linked with the whole engine archive has it.
#pragma once

namespace Engine {

class Runtime;

class RuntimeAssembly {
public:
    // Installs the content of one runtime; the core calls it as each runtime is made.
    static void Assemble(Runtime& runtime);
};

}  // namespace Engine
