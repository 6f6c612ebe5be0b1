// The digest behind the save files' companion: both back-ends must give the standard's bytes, across the
// padding boundary and over many blocks.
#include <gtest/gtest.h>

#include <string>

#include "game/Core/Sha256.h"

using Tessera::Core::Sha256;

namespace {

std::string Hex(const Sha256::Digest& d) {
    static const char* const digits = "0123456789abcdef";
    std::string out;
    for (const std::uint8_t b : d) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0F]);
    }
    return out;
}

std::string HexOf(const std::string& text) {
    return Hex(Sha256::Of(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace

TEST(Sha256, MatchesTheStandardVectors) {
    struct Case {
        std::string text, digest;
    };
    const Case cases[] = {
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        // 55 bytes fit one block with the length; 64 need a second block for the padding alone.
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) EXPECT_EQ(HexOf(c.text), c.digest) << c.text.size() << " bytes";
}

TEST(Sha256, HashesEveryByteValue) {
    std::string all;
    for (int r = 0; r < 3; ++r)
        for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(HexOf(all), "f3a25aa93aa2fbba28d79260535bbd6a5eb0fc1c24a8b0f04e12b484c1dfe363");
}
