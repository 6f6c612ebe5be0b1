/*
 * Chooses the background picture for the current display number and loads it when first asked.
 * GetStageTex takes the number from the game controller, BgIndex turns it into a list index, and
 * the loaded texture is kept for later calls.
 */
#include "game/App/Manager/ResourceManager.h"

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Log.h"
#include "engine/Render/Texture.h"
#include "game/App/Manager/GameController.h"
#include "game/Data/DataBg.h"

namespace Tessera::App::Manager {

TESSERA_REGISTER(ResourceManager, ShaderBurnt, _DataBg);
TESSERA_CONTENT_NAME(ResourceManager, "App.Manager.ResourceManager");

ResourceManager::ResourceManager() = default;
ResourceManager::~ResourceManager() = default;

int ResourceManager::BgIndex(const Data::DataBg& bg, int d) {
    const int n = static_cast<int>(bg.BgList.size());
    const int k = bg.Interval;
    if (n == 0 || k <= 0 || d < 0) return -1;
    // First pass: with 3 entries and an interval of 5, numbers 0 to 14 land here, and 7 gives
    // index 1.
    if (d <= n * k - 1) return d / k;
    std::vector<int> loop;
    for (int i = 0; i < n; ++i)
        if (!bg.BgList[static_cast<std::size_t>(i)].IsNoLoop) loop.push_back(i);
    const int m = static_cast<int>(loop.size());
    if (m == 0) return -1;
    // Continuing that example with entries 0 and 2 repeating, number 20 gives (5 % 10) / 5 = 1, so
    // entry 2.
    return loop[static_cast<std::size_t>(((d - n * k) % (m * k)) / k)];
}

Engine::Texture* ResourceManager::GetStageTex() {
    if (_StageTex) return _StageTex.get();
    const Data::DataBg* bg = _DataBg.Get();
    GameController* gc = GameController::Instance();
    if (!bg || !gc) return nullptr;
    const int index = BgIndex(*bg, gc->StageDisplayNo());
    if (index < 0) return nullptr;
    const std::string& path = bg->BgList[static_cast<std::size_t>(index)].Default;
    try {
        // A failed load leaves the texture null, so the next call tries again.
        _StageTex = Engine::Texture::LoadPng(Engine::Runtime::Require().Assets().Resolve(path));
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("background picture not loaded: ") + e.what());
    }
    return _StageTex.get();
}

}  // namespace Tessera::App::Manager
