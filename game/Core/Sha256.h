// SHA-256: libcrypto natively, mbedTLS on the web, the same bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Tessera::Core {

class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;
    static Digest Of(const std::uint8_t* data, std::size_t size);
};

}  // namespace Tessera::Core
