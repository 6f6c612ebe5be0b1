// Reading shader files: the two stages and the directive lines.
#include <gtest/gtest.h>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Render/Shader.h"
#include "engine/Testing/Harness.h"

namespace {

using Engine::Shader;

// The smallest text that has both stages. As a std::string, not a literal, it can be joined to
// directive lines with +.
const std::string kStages = "#ifdef VERTEX\nvoid main(){}\n#endif\n#ifdef FRAGMENT\nvoid main(){}\n#endif\n";

TEST(Shader, DirectivesSetQueueBlendingDepthAndCulling) {
    // No directives here, so these are the defaults.
    const Shader plain = Shader::Parse("plain", kStages);
    EXPECT_EQ(plain.Queue(), 2000);
    EXPECT_EQ(plain.BlendMode(), Shader::Blend::Opaque);
    EXPECT_TRUE(plain.DepthWrite());
    EXPECT_TRUE(plain.CullBack());

    // Queue, blend, zwrite and cull are all given values other than the defaults checked above, so
    // a directive that was passed over would show.
    const Shader glass = Shader::Parse("glass", "//! queue 3100\n//! blend additive\n//! zwrite off\n//! cull off\n//! lit on\n" + kStages);
    EXPECT_EQ(glass.Queue(), 3100);
    EXPECT_EQ(glass.BlendMode(), Shader::Blend::Additive);
    EXPECT_FALSE(glass.DepthWrite());
    EXPECT_FALSE(glass.CullBack());
    EXPECT_TRUE(glass.Lit());
}

TEST(Shader, FaultsNameTheShader) {
    // All but the first case end in valid stages, so the directive is the only thing that can be
    // at fault.
    const std::pair<const char*, std::string> cases[] = {
        {"missing stages", "void main(){}"},
        {"bad queue", "//! queue soon\n" + kStages},
        {"bad blend", "//! blend multiply\n" + kStages},
        {"bad switch", "//! zwrite maybe\n" + kStages},
        {"unknown directive", "//! colour red\n" + kStages},
    };
    for (const auto& [what, text] : cases) {
        try {
            Shader::Parse("broken", text);
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << what << ": no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("broken"), std::string::npos) << what;
        }
    }
}

TEST(Shader, TheShippedShadersParseAndSeeThroughOnesBlend) {
    Engine::Testing::Harness harness;
    for (const char* name : {"lit", "unlit", "transparent", "sprite", "particle"}) {
        const Shader s = Shader::Parse(name, harness.GetRuntime().Assets().Text(std::string("shaders/") + name));
        // Queues from 2500 up count as see-through. Comparing for equality checks both ways: such
        // shaders must blend and leave depth unwritten, and solid ones must be opaque and write
        // it.
        const bool seeThrough = s.Queue() >= 2500;
        EXPECT_EQ(seeThrough, s.BlendMode() != Shader::Blend::Opaque) << name;
        EXPECT_EQ(seeThrough, !s.DepthWrite()) << name;
    }
}

}  // namespace
