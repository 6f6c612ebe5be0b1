// Puts a runtime together from the layers above its core: installs the asset database as every new runtime's
// content, the type registry as the look-up of component types, and the content check's readers of pictures,
// shaders and sounds. Installed once, while the program starts;
// nothing needs to include this header (it is here for tools that want to know the assembly is in place).
#pragma once

namespace Engine {

class Runtime;

class RuntimeAssembly {
public:
    // Installs the content of one runtime; the core calls it as each runtime is made.
    static void Assemble(Runtime& runtime);
    // Whether the assembly has installed itself into the core (true in any program linked with the engine).
    static bool Installed();
};

}  // namespace Engine
