/*
 * Builds trees of scene objects from JSON nodes, each starting empty or as a clone of a template,
 * then fills in properties, components and children. Build recurses into the children and hands
 * down the path, so faults name an object as root/child. Ids and pending references gather in the
 * builder across its Build calls. Finish runs the pending ones, so it belongs after the last
 * Build, while the built trees are still alive.
 */
#include "engine/Assets/ObjectBuilder.h"

#include <algorithm>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/AssetError.h"
#include "engine/Assets/FieldCodec.h"
#include "engine/Assets/TypeRegistry.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Settings.h"
#include "engine/Core/Transform.h"

namespace Engine {

using nlohmann::json;

namespace {
// Any other key on an object node is a fault, so a new property has to be added here as well as in
// Build.
const std::vector<std::string> kObjectKeys = {"name", "id", "tag", "layer", "active", "position", "rotation",
                                              "scale", "components", "children", "template"};
// Keys that Build handles itself, handed to ReadFields because they are not designer fields.
const std::vector<std::string> kComponentKeys = {"type", "id", "enabled", "override"};
// Shorter than the list above because the override path does not process "id" or "enabled".
const std::vector<std::string> kOverrideKeys = {"type", "override"};
}  // namespace

// The database and the settings are held by reference and must outlive the builder.
ObjectBuilder::ObjectBuilder(AssetDatabase& assets, const Settings& settings, std::string file)
    : assets_(assets), settings_(settings), file_(std::move(file)) {}

// A number must lie within 0 to 31. A name is looked up in the "layers" object of the settings
// file and counts only if it maps to an integer: {"layers": {"Water": 4}} turns "Water" into 4.
int ObjectBuilder::Layer(const json& v, const std::string& path) const {
    ReadContext ctx{file_, path, "", "layer"};
    if (v.is_number()) return static_cast<int>(Detail::ReadInteger(v, ctx, 0, 31));
    if (v.is_string()) {
        const json& names = settings_.File("layers");
        if (auto it = names.find("layers"); it != names.end() && it->is_object())
            if (auto l = it->find(v.get<std::string>()); l != it->end() && l->is_number_integer()) return l->get<int>();
        ctx.Fail("unknown layer name " + v.dump() + " (see settings/layers.json)");
    }
    ctx.Fail("expected a layer name or number, got " + Detail::Describe(v));
}

std::unique_ptr<SceneObject> ObjectBuilder::Build(const json& node, const std::string& parentPath) {
    ReadContext ctx{file_, parentPath, "", ""};
    if (!node.is_object()) ctx.Fail("an object node must be a JSON object, got " + Detail::Describe(node));
    // Checked by hand because node.value would otherwise throw the JSON library's own type error,
    // which knows neither the file nor the object path.
    if (auto n = node.find("name"); n != node.end() && !n->is_string()) {
        ctx.field = "name";
        ctx.Fail("expected a string, got " + Detail::Describe(*n));
    }
    // Without a name, the last segment of the template path is used: "Props/Lamp" gives "Lamp". A
    // path with no slash is taken whole, since npos + 1 wraps to 0. With neither, the name is
    // "Object".
    const std::string name = node.value("name", node.contains("template") && node["template"].is_string()
                                                    ? node["template"].get<std::string>().substr(
                                                          node["template"].get<std::string>().rfind('/') + 1)
                                                    : std::string("Object"));
    ctx.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
    // depth_ counts the Build calls already open and is 0 at the root, so 100 nested levels pass
    // and the 101st is refused.
    if (depth_ >= kMaxDepth) ctx.Fail("objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    // Lowers the count on every way out, exceptions included, so siblings do not add up and a
    // failed Build leaves the counter correct.
    struct Level {
        int& depth;
        explicit Level(int& d) : depth(++d) {}
        ~Level() { --depth; }
    } level(depth_);
    // Runs before any object is made, so a misspelt key is reported instead of being silently
    // ignored.
    for (auto& [key, value] : node.items())
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) {
            ctx.field = key;
            ctx.Fail("unknown key (an object has: name, id, tag, layer, active, position, rotation, scale, "
                     "components, children, template)");
        }

    std::unique_ptr<SceneObject> obj;
    if (auto t = node.find("template"); t != node.end()) {
        ctx.field = "template";
        if (!t->is_string()) ctx.Fail("expected an asset path, got " + Detail::Describe(*t));
        SceneObject* proto = nullptr;
        try {
            proto = assets_.LoadTemplate(t->get<std::string>());
        } catch (const AssetError& e) {
            // Reported again through this node's context, so the message also tells which object
            // asked for the template.
            ctx.Fail(e.what());
        }
        // The node works on its own clone. Keys present below replace what the clone brought,
        // while absent ones leave the template's values standing.
        obj = Instantiator::CloneDetached(proto);
        obj->SetName(name);
    } else {
        obj = SceneObject::NewDetached(name);
    }
    ctx.field.clear();

    // Names the key in ctx while it is read, for fault messages. Callers must check contains(key)
    // first, because indexing a const json with a missing key is undefined.
    auto field = [&](const char* key, auto& out) {
        ctx.field = key;
        ReadField(out, node[key], ctx);
        ctx.field.clear();
    };
    if (node.contains("id")) {
        ctx.field = "id";
        if (!node["id"].is_string()) ctx.Fail("expected a string id");
        const std::string id = node["id"].get<std::string>();
        // emplace refuses a key that is already present. Objects and components share this one
        // map, so an id must be unique across both. The map only borrows the pointer; the tree
        // owns the object.
        if (!ids_.emplace(id, obj.get()).second) ctx.Fail("duplicate id \"" + id + "\"");
        ctx.field.clear();
    }
    if (node.contains("tag")) {
        std::string tag;
        field("tag", tag);
        obj->SetTag(tag);
    }
    if (node.contains("layer")) obj->SetLayer(Layer(node["layer"], ctx.objectPath));
    if (node.contains("active")) {
        bool active = true;
        field("active", active);
        obj->SetActive(active);
    }
    Transform& tr = obj->GetTransform();
    if (node.contains("position")) {
        Vector3 p;
        field("position", p);
        tr.SetLocalPosition(p);
    }
    if (node.contains("rotation")) {
        Quaternion q;
        field("rotation", q);
        tr.SetLocalRotation(q);
    }
    if (node.contains("scale")) {
        // Starts at 1 because the object form may omit axes: {"x": 2} gives (2, 1, 1), even if the
        // template had another scale.
        Vector3 s(1);
        field("scale", s);
        tr.SetLocalScale(s);
    }

    if (auto comps = node.find("components"); comps != node.end()) {
        if (!comps->is_array()) {
            ctx.field = "components";
            ctx.Fail("expected a list of components");
        }
        for (std::size_t i = 0; i < comps->size(); ++i) {
            const json& c = (*comps)[i];
            // Unlike ctx, this context carries the asset, id and fixup pointers, which lets
            // component fields hold references.
            ReadContext cctx{file_, ctx.objectPath, "", "", &assets_, &ids_, &fixups_};
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                cctx.field = "components[" + std::to_string(i) + "]";
                cctx.Fail("a component needs a \"type\" name");
            }
            const std::string typeName = c["type"].get<std::string>();
            cctx.owner = typeName;
            const TypeInfo* info = TypeRegistry::Global().Find(typeName);
            // Names of data assets are refused as well, and so are component types without a
            // create function, such as abstract ones.
            if (!info || info->kind != TypeKind::Component || !info->create)
                cctx.Fail("unknown component type \"" + typeName + "\"");
            if (c.contains("override")) {
                // A template's own component given this instance's values, rather than a second one beside it.
                cctx.field = "override";
                // An explicit false goes on to add a new component, but the key itself is accepted
                // only on a node with a template.
                bool override = false;
                ReadField(override, c["override"], cctx);
                if (!node.contains("template")) cctx.Fail("only a node made from a template has components to override");
                if (override) {
                    Component* own = nullptr;
                    for (std::size_t k = 0; k < obj->ComponentCount() && !own; ++k) {
                        Component* candidate = obj->ComponentAt(k);
                        // Compares the exact dynamic type, so a component of a derived class does
                        // not match. If the template carries two of this type, the first is the
                        // one overridden.
                        if (TypeRegistry::Global().Find(std::type_index(typeid(*candidate))) == info) own = candidate;
                    }
                    if (!own) cctx.Fail("the template has no " + typeName + " on its root to override");
                    cctx.field.clear();
                    info->ReadFields(info->self(own), c, cctx, kOverrideKeys);
                    continue;
                }
                cctx.field.clear();
            }
            std::unique_ptr<Object> made = info->create();
            // The kind check above makes this downcast valid. Ownership passes to obj in the next
            // statement, and comp stays usable as a borrowed pointer.
            auto* comp = static_cast<Component*>(made.release());
            obj->Attach(std::unique_ptr<Component>(comp), false);
            if (c.contains("enabled")) {
                cctx.field = "enabled";
                bool enabled = true;
                ReadField(enabled, c["enabled"], cctx);
                comp->SetEnabledSilently(enabled);
                cctx.field.clear();
            }
            if (c.contains("id")) {
                cctx.field = "id";
                if (!c["id"].is_string()) cctx.Fail("expected a string id");
                if (!ids_.emplace(c["id"].get<std::string>(), comp).second) cctx.Fail("duplicate id " + c["id"].dump());
                cctx.field.clear();
            }
            info->ReadFields(info->self(comp), c, cctx, kComponentKeys);
        }
    }

    if (auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) {
            ctx.field = "children";
            ctx.Fail("expected a list of objects");
        }
        // Each child arrives complete with its own subtree and joins any children the template
        // brought.
        for (auto& child : *children) obj->AdoptChild(Build(child, ctx.objectPath));
    }
    return obj;
}

void ObjectBuilder::Finish() {
    // Moved out first, so the member list is already empty if a fixup throws, and a second Finish
    // does not repeat the same work. ids_ is kept, so nodes built later can still refer to earlier
    // ones.
    auto fixups = std::move(fixups_);
    fixups_.clear();
    for (auto& f : fixups) f();
}

}  // namespace Engine
