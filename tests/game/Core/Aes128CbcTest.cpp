// The cipher behind the save files: both back-ends must give the standard's bytes, so a save written by one
// build opens in the other.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/Core/Aes128Cbc.h"

using Tessera::Core::Aes128Cbc;
using Bytes = Aes128Cbc::Bytes;

namespace {

Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (std::size_t i = 0; i < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

const Bytes Key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
const Bytes Iv = FromHex("000102030405060708090a0b0c0d0e0f");

}  // namespace

// Four blocks, so each block's chaining on the one before is checked, both ways.
TEST(Aes128Cbc, ChainsBlocksAsTheStandardVectorDoes) {
    const Bytes plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const Bytes cipher = FromHex(
        "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
        "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");
    EXPECT_EQ(Aes128Cbc::Encrypt(plain, Key.data(), Iv.data()), cipher);
    EXPECT_EQ(Aes128Cbc::Decrypt(cipher, Key.data(), Iv.data()), plain);
    // A later block decrypts from its own ciphertext predecessor as the IV: chaining, not a running state.
    const Bytes tail(cipher.begin() + 48, cipher.end());
    EXPECT_EQ(Aes128Cbc::Decrypt(tail, Key.data(), cipher.data() + 32), Bytes(plain.begin() + 48, plain.end()));
}

TEST(Aes128Cbc, LeavesTheCallersIvAloneAndTakesNoData) {
    const Bytes iv = Iv;
    EXPECT_EQ(Aes128Cbc::Encrypt(Bytes(32, 7), Key.data(), iv.data()).size(), 32u);
    EXPECT_EQ(iv, Iv);
    EXPECT_TRUE(Aes128Cbc::Encrypt({}, Key.data(), Iv.data()).empty());
    EXPECT_TRUE(Aes128Cbc::Decrypt({}, Key.data(), Iv.data()).empty());
}

TEST(Aes128Cbc, RefusesPartialBlocks) {
    for (const std::size_t n : {1u, 15u, 17u, 33u}) {
        EXPECT_THROW(Aes128Cbc::Encrypt(Bytes(n, 0), Key.data(), Iv.data()), std::runtime_error) << n;
        EXPECT_THROW(Aes128Cbc::Decrypt(Bytes(n, 0), Key.data(), Iv.data()), std::runtime_error) << n;
    }
}
