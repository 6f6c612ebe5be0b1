// Sets a component's designer field the way content does, by its registered name and a JSON value, for
// components built in code; {"ref": ...} values point at the given object or component.
#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Assets/TypeInfo.h"
#include "engine/Assets/TypeRegistry.h"

namespace GameTest {

template <class T>
void SetField(T* component, const std::string& field, const nlohmann::json& value, Engine::Object* target = nullptr) {
    const Engine::TypeInfo* info = Engine::TypeRegistry::Global().Find(std::type_index(typeid(T)));
    ASSERT_NE(info, nullptr);
    const Engine::FieldInfo* f = info->FindField(field);
    ASSERT_NE(f, nullptr) << field;
    std::unordered_map<std::string, Engine::Object*> ids{{"target", target}};
    std::vector<std::function<void()>> fixups;
    Engine::ReadContext ctx;
    ctx.file = "test";
    ctx.owner = info->name;
    ctx.field = field;
    ctx.ids = &ids;
    ctx.fixups = &fixups;
    f->read(info->self(component), value, ctx);
    for (auto& fix : fixups) fix();
}

template <class T>
void SetRef(T* component, const std::string& field, Engine::Object* target) {
    SetField(component, field, nlohmann::json{{"ref", "target"}}, target);
}

}  // namespace GameTest
