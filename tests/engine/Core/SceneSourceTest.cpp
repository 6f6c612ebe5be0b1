// The scene loader reaches the content only through the SceneSource the runtime holds: a runtime given
// another source loads its scenes, and one given none says so instead of reaching for an asset database.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../Support/Fixture.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneLoader.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/SceneSource.h"

using namespace Engine;

namespace {

// Two scenes; building one notes its path and makes a single root.
class TwoScenes final : public SceneSource {
public:
    explicit TwoScenes(std::vector<std::string>* built) : built_(built) {}
    std::vector<BuildEntry> BuildList() override { return {{"Menu", "menu/path"}, {"Stage", "stage/path"}}; }
    void BuildScene(const std::string& path, Scene& scene) override {
        built_->push_back(path);
        scene.AdoptRoot(SceneObject::NewDetached("Built"));
    }

private:
    std::vector<std::string>* built_;
};

class SceneSourceTest : public TestSupport::RuntimeTest {};

TEST_F(SceneSourceTest, AnInstalledSourceServesTheBuildListAndBuildsItsScenes) {
    std::vector<std::string> built;
    Rt().SetContent(std::make_unique<TwoScenes>(&built));
    SceneLoader& scenes = Rt().Scenes();
    EXPECT_EQ(scenes.BuildCount(), 2);
    EXPECT_EQ(scenes.BuildIndexOf("Stage"), 1);

    Scene* loaded = nullptr;
    scenes.LoadScene("Stage").Subscribe([&](Scene* s) { loaded = s; });
    harness->Step();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(built, std::vector<std::string>{"stage/path"});
    EXPECT_EQ(loaded->Name(), "Stage");
    EXPECT_NE(loaded->Find("Built"), nullptr);
}

TEST_F(SceneSourceTest, WithoutASourceTheRuntimeSaysNoneWasInstalled) {
    Rt().SetContent(nullptr);
    try {
        Rt().Content();
        FAIL() << "expected the missing source to be reported";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("no assembly installed a scene source"), std::string::npos) << e.what();
    }
}

}  // namespace
