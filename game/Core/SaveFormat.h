// The byte layers of the save files: the binary string record, the zero-padded AES-128-CBC layer, the
// lowercase SHA-256 digest and the 89-byte companion file that carries it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tessera::Core {

class SaveFormat {
public:
    using Bytes = std::vector<std::uint8_t>;
    static constexpr int VersionCode = 1;
    static constexpr std::size_t CipherSize = 16;  // key, IV and block, in bytes

    // The text as the single root string of a binary serialization stream.
    static Bytes EncodeString(std::string_view text);
    // The root string of such a stream; whatever follows the end record is ignored. Throws on bad input.
    static std::string DecodeString(const Bytes& stream);

    // Zero padding to whole blocks, none removed on the way back. Key and IV are 16 bytes each.
    static Bytes Encrypt(const Bytes& plain, std::string_view key, std::string_view iv);
    static Bytes Decrypt(const Bytes& cipher, std::string_view key, std::string_view iv);

    // SHA-256 as 64 lowercase hexadecimal digits.
    static std::string Digest(const std::uint8_t* data, std::size_t size);
    static std::string Digest(const Bytes& data) { return Digest(data.data(), data.size()); }

    struct SystemFields {
        int Version = 0;
        std::string HashCode;
    };
    // Filler values must lie in [0, 2^31 - 1).
    static Bytes EncodeSystem(std::string_view hashCode, const std::array<std::int32_t, 5>& fillers);
    // Throws when the data ends before the last field.
    static SystemFields DecodeSystem(const Bytes& data);
};

}  // namespace Tessera::Core
