/*
 * Pins the save encoding to literal bytes, one layer at a time: the record stream around a string,
 * the AES-128-CBC cipher with zero padding, the SHA-256 digest in hex, and the fixed-size system
 * block that carries that digest. The layers are tested apart from each other and without any
 * files, and malformed input must throw rather than decode to something.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Core/SaveFormat.h"

using Tessera::Core::SaveFormat;
using Bytes = SaveFormat::Bytes;

namespace {

// Takes two digits per byte, so "2b7e" gives 0x2B, 0x7E; callers pass an even number of digits.
Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (std::size_t i = 0; i < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Built from iterators, so zero bytes survive, such as the first byte of the IV below.
std::string Raw(const Bytes& b) { return std::string(b.begin(), b.end()); }

TEST(SaveFormatRecord, HeaderStringAndEndAreLaidOutByteForByte) {
    const Bytes stream = SaveFormat::EncodeString("{}");
    const Bytes expected = {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0,  // header
                            0x06, 1, 0, 0, 0, 2, '{', '}',                                   // string record
                            0x0B};
    EXPECT_EQ(stream, expected);
}

TEST(SaveFormatRecord, LengthPrefixUsesSevenBitGroups) {
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // Low group first, with 0x80 set while more follow: 300 is 2 * 128 + 44, so 0x2C becomes 0xAC
    // and then comes 0x02.
    const Case cases[] = {{0, {0x00}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {300, {0xAC, 0x02}}, {16384, {0x80, 0x80, 0x01}}};
    for (const Case& c : cases) {
        const std::string text(c.length, 'a');
        const Bytes stream = SaveFormat::EncodeString(text);
        // The prefix starts at 22, after the 17-byte header and the 5 bytes that open the string
        // record. A text of 300 gives 22 + 2 + 300 + 1 = 325 bytes.
        const Bytes prefix(stream.begin() + 22, stream.begin() + 22 + static_cast<long>(c.prefix.size()));
        EXPECT_EQ(prefix, c.prefix) << c.length;
        EXPECT_EQ(stream.size(), 22 + c.prefix.size() + c.length + 1) << c.length;
        EXPECT_EQ(SaveFormat::DecodeString(stream), text) << c.length;
    }
}

TEST(SaveFormatRecord, ReadsUtf8AndIgnoresWhatFollowsTheEndRecord) {
    // 25 bytes in UTF-8: 7 of punctuation, 6 for the key and 12 for the value. That is below 128,
    // so the prefix is the single byte at 22.
    const std::string text = R"({"名前":"ステージ"})";
    Bytes stream = SaveFormat::EncodeString(text);
    EXPECT_EQ(stream[22], text.size());  // the prefix counts UTF-8 bytes, not characters
    // Decrypted data keeps its zero padding, so the decoder has to stop at the end record by
    // itself.
    for (int zeros : {0, 1, 15, 16, 40}) {
        Bytes padded = stream;
        padded.insert(padded.end(), static_cast<std::size_t>(zeros), 0);
        EXPECT_EQ(SaveFormat::DecodeString(padded), text) << zeros;
    }
}

TEST(SaveFormatRecord, RejectsStreamsThatAreNotOneRootString) {
    // 27 bytes long: the prefix is at 22, the text at 23 to 25 and the end record at 26.
    const Bytes good = SaveFormat::EncodeString("abc");
    auto with = [&](std::size_t at, std::uint8_t v) {
        Bytes b = good;
        b[at] = v;
        return b;
    };
    const Bytes cases[] = {
        {},
        Bytes(good.begin(), good.end() - 1),      // no end record
        Bytes(good.begin(), good.begin() + 24),   // string cut short
        with(0, 0x06),                            // no header
        with(17, 0x0C),                           // root is no string record
        with(22, 0x7F),                           // length past the end
        with(good.size() - 1, 0x00),              // something else where the end belongs
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_THROW(SaveFormat::DecodeString(cases[i]), std::runtime_error) << "case " << i;
}

TEST(SaveFormatCipher, IsAes128CbcOnTheStandardVector) {
    const std::string key = Raw(FromHex("2b7e151628aed2a6abf7158809cf4f3c"));
    const std::string iv = Raw(FromHex("000102030405060708090a0b0c0d0e0f"));
    // Two whole blocks: no padding is involved, and the second block comes out right only if it is
    // chained to the first.
    const Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    const Bytes cipher = FromHex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2");
    EXPECT_EQ(SaveFormat::Encrypt(plain, key, iv), cipher);
    EXPECT_EQ(SaveFormat::Decrypt(cipher, key, iv), plain);
}

TEST(SaveFormatCipher, PadsWithZerosToWholeBlocksAndRemovesNothing) {
    const std::string key = "5E3C1BFA0D7E2C9B", iv = "B7F0A3E5C8D1E9A2";
    struct Case {
        std::size_t plain, cipher;
    };
    // 17 bytes grow to 32 and come back with 15 zeros, while 16 stay 16 with no extra block added.
    for (const Case c : {Case{1, 16}, Case{15, 16}, Case{16, 16}, Case{17, 32}, Case{32, 32}}) {
        const Bytes plain(c.plain, 0x41);
        const Bytes cipher = SaveFormat::Encrypt(plain, key, iv);
        ASSERT_EQ(cipher.size(), c.cipher) << c.plain;
        Bytes expected = plain;
        expected.resize(c.cipher, 0);
        EXPECT_EQ(SaveFormat::Decrypt(cipher, key, iv), expected) << c.plain;
    }
}

TEST(SaveFormatCipher, RefusesBadKeysAndPartialBlocks) {
    const std::string good = "0123456789abcdef";
    // Key and IV must each be 16 bytes; 5 and 17 are refused as bad arguments, while a partial
    // cipher block is refused as bad data.
    EXPECT_THROW(SaveFormat::Encrypt({1}, "short", good), std::invalid_argument);
    EXPECT_THROW(SaveFormat::Encrypt({1}, good, good + "x"), std::invalid_argument);
    EXPECT_THROW(SaveFormat::Decrypt(Bytes(17, 0), good, good), std::runtime_error);
}

TEST(SaveFormatDigest, IsLowercaseHexSha256) {
    const Bytes abc = {'a', 'b', 'c'};
    EXPECT_EQ(SaveFormat::Digest(abc), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(SaveFormat::Digest(Bytes{}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(SaveFormatSystem, Is89BytesWithTheDigestAtOffset16) {
    const std::string hash = SaveFormat::Digest(Bytes{'x'});
    const Bytes b = SaveFormat::EncodeSystem(hash, {0x01020304, 5, 6, 7, 2147483646});
    ASSERT_EQ(b.size(), 89u);
    // Integers are little-endian, so 0x01020304 is stored as 4, 3, 2, 1.
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 8), (Bytes{4, 3, 2, 1, 1, 0, 0, 0}));
    // The digest's length byte; its 64 characters fill 17 to 80, and 8 more bytes make 89.
    EXPECT_EQ(b[16], 64);
    EXPECT_EQ(std::string(b.begin() + 17, b.begin() + 81), hash);
    EXPECT_EQ(Bytes(b.end() - 4, b.end()), (Bytes{0xFE, 0xFF, 0xFF, 0x7F}));
    const SaveFormat::SystemFields f = SaveFormat::DecodeSystem(b);
    EXPECT_EQ(f.Version, 1);
    EXPECT_EQ(f.HashCode, hash);
    for (std::size_t cut : {0u, 10u, 50u, 88u})
        EXPECT_THROW(SaveFormat::DecodeSystem(Bytes(b.begin(), b.begin() + static_cast<long>(cut))), std::runtime_error) << cut;
}

}  // namespace
