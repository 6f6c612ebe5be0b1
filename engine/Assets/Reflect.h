// Inside a class body: declares the field list that TESSERA_REGISTER defines in the source file.
#pragma once

namespace Engine {
template <class T>
class TypeBuilder;
}

#define TESSERA_TYPE(T) \
public:                 \
    static void Reflect(::Engine::TypeBuilder<T>& builder)
