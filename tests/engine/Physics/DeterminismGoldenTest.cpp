// The rope scene's outcome pinned across builds and changes: its loads set swinging, every body's pose
// after a fixed number of steps, hashed bit for bit, with the loads' positions written out so a change
// shows how far it went.
//
// When a change of outcome is meant, rewrite the golden file and commit it with the change:
//   TESSERA_UPDATE_GOLDEN=1 ctest --test-dir build/release -R '[Gg]olden'
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "bench/physics_baseline/RuntimeScene.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/RigidBody.h"

namespace {

using namespace Engine;

constexpr int kSteps = 300;
const std::string kGolden = TESSERA_TEST_FIXTURES "/golden/rope_poses.txt";

struct Fnv1a {
    std::uint64_t value = 14695981039346656037ull;
    void Add(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            value ^= (bits >> (8 * i)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
};

template <class F>
void ForEachBody(SceneObject* o, F&& f) {
    if (auto* body = o->GetComponent<RigidBody>()) f(*o, *body);
    for (std::size_t i = 0; i < o->ChildCount(); ++i) ForEachBody(o->Child(i), f);
}

std::string PosesAfterSteps() {
    Bench::RuntimeScene scene;
    Scene& active = *Runtime::Require().ActiveScene();
    // Ropes hanging straight down stay put whatever the solver does: each load gets its own swing first.
    int rope = 0;
    for (std::size_t r = 0; r < active.RootCount(); ++r)
        ForEachBody(active.Root(r), [&](SceneObject& o, RigidBody& body) {
            if (o.Name() == "Load") body.SetVelocity({0.4f * static_cast<float>(rope++ % 5) - 0.8f, 0.3f, 0});
        });
    for (int i = 0; i < kSteps; ++i) scene.Step();
    Fnv1a hash;
    std::ostringstream loads;
    int bodies = 0;
    for (std::size_t r = 0; r < active.RootCount(); ++r)
        ForEachBody(active.Root(r), [&](SceneObject& o, RigidBody&) {
            ++bodies;
            const Vector3 p = o.GetTransform().Position();
            const Quaternion q = o.GetTransform().Rotation();
            for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) hash.Add(v);
            if (o.Name() != "Load") return;
            char line[96];
            std::snprintf(line, sizeof line, "load %.4f %.4f %.4f\n", p.x, p.y, p.z);
            loads << line;
        });
    char head[160];
    std::snprintf(head, sizeof head, "# rope scene, %d bodies after %d steps\nhash %016llx\n", bodies, kSteps,
                  static_cast<unsigned long long>(hash.value));
    return head + loads.str();
}

TEST(DeterminismGolden, RopeScenePosesMatchTheGoldenFile) {
    const std::string poses = PosesAfterSteps();
    const char* update = std::getenv("TESSERA_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::ofstream(kGolden) << poses;
        GTEST_SKIP() << "rewrote " << kGolden;
    }
    std::ifstream in(kGolden);
    ASSERT_TRUE(in) << "no golden file " << kGolden << "; write it with TESSERA_UPDATE_GOLDEN=1";
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(poses, golden.str()) << "the rope scene came out differently; if that is meant, rerun with "
                                      "TESSERA_UPDATE_GOLDEN=1 and commit the golden file";
}

}  // namespace
