// Scene resources chosen by the stage: the background picture of the current display number.
#pragma once

#include <memory>
#include <string>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Ref.h"
#include "game/Core/Singleton.h"

namespace Engine {
class Texture;
}
namespace Tessera::Data {
class DataBg;
}

namespace Tessera::App::Manager {

class ResourceManager : public Core::Singleton<ResourceManager> {
    TESSERA_TYPE(ResourceManager);

public:
    ResourceManager();
    ~ResourceManager() override;

    // The background of the current stage, loaded once per scene; null without a catalogue or picture.
    Engine::Texture* GetStageTex();
    // The entry of the background list for a display number: every `Interval` numbers the next one; after
    // the first pass only the entries without IsNoLoop repeat. -1 when the catalogue cannot choose.
    static int BgIndex(const Data::DataBg& bg, int displayNo);

    std::string ShaderBurnt = "burnt";

private:
    Engine::Ref<Data::DataBg> _DataBg;
    std::unique_ptr<Engine::Texture> _StageTex;
};

}  // namespace Tessera::App::Manager
