// AES-128 in CBC mode over whole blocks, no padding: libcrypto natively, mbedTLS on the web, the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tessera::Core {

class Aes128Cbc {
public:
    using Bytes = std::vector<std::uint8_t>;
    static constexpr std::size_t BlockSize = 16;  // and the size of the key and of the IV

    // `in` must be a whole number of blocks (std::runtime_error otherwise); key and IV are 16 bytes each.
    static Bytes Encrypt(const Bytes& in, const std::uint8_t* key, const std::uint8_t* iv);
    static Bytes Decrypt(const Bytes& in, const std::uint8_t* key, const std::uint8_t* iv);
};

}  // namespace Tessera::Core
