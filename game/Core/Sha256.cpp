/*
 * Hashes a memory buffer in one library call and returns the 32 digest bytes by value, turning a
 * library failure into an exception.
 */
#include "game/Core/Sha256.h"

#include <stdexcept>

#ifdef __EMSCRIPTEN__
#include <mbedtls/sha256.h>
#else
#include <openssl/evp.h>
#endif

namespace Tessera::Core {

Sha256::Digest Sha256::Of(const std::uint8_t* data, std::size_t size) {
    Digest md{};
#ifdef __EMSCRIPTEN__
    // The last argument 0 selects SHA-256 rather than SHA-224.
    if (mbedtls_sha256_ret(data, size, md.data(), 0) != 0) throw std::runtime_error("SHA-256 failed");
#else
    unsigned int n = 0;
    // A length other than 32 counts as failure too.
    if (EVP_Digest(data, size, md.data(), &n, EVP_sha256(), nullptr) != 1 || n != md.size())
        throw std::runtime_error("SHA-256 failed");
#endif
    return md;
}

}  // namespace Tessera::Core
