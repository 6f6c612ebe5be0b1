/*
 * Encrypts or decrypts a buffer through one Crypt function, built on mbedTLS under Emscripten and
 * on OpenSSL elsewhere; the public methods differ only in the direction flag. Output is as long as
 * the input, and failures are thrown as std::runtime_error.
 */
#include "game/Core/Aes128Cbc.h"

#include <stdexcept>

#ifdef __EMSCRIPTEN__
#include <mbedtls/aes.h>
#else
#include <memory>

#include <openssl/evp.h>
#endif

namespace Tessera::Core {

namespace {

using Bytes = Aes128Cbc::Bytes;

#ifdef __EMSCRIPTEN__

Bytes Crypt(const Bytes& in, const std::uint8_t* key, const std::uint8_t* iv, bool encrypt) {
    // 32 bytes pass and 20 throw; empty input passes and gives an empty result.
    if (in.size() % Aes128Cbc::BlockSize != 0) throw std::runtime_error("save data is not a whole number of cipher blocks");
    mbedtls_aes_context ctx;
    mbedtls_aes_init(&ctx);
    // AES uses a different key schedule for each direction, so the setup call must match the flag.
    const int keyed = encrypt ? mbedtls_aes_setkey_enc(&ctx, key, 128) : mbedtls_aes_setkey_dec(&ctx, key, 128);
    // The chaining value is updated in place, so the caller's IV is copied.
    unsigned char chain[Aes128Cbc::BlockSize];
    for (std::size_t i = 0; i < Aes128Cbc::BlockSize; ++i) chain[i] = iv[i];
    Bytes out(in.size());
    const int done = keyed != 0 ? keyed
                                : mbedtls_aes_crypt_cbc(&ctx, encrypt ? MBEDTLS_AES_ENCRYPT : MBEDTLS_AES_DECRYPT,
                                                        in.size(), chain, in.data(), out.data());
    // Freed before the result is tested, so a failed key setup or cipher call releases the context
    // as well.
    mbedtls_aes_free(&ctx);
    if (done != 0) throw std::runtime_error("AES-128-CBC failed");
    return out;
}

#else

// Lets unique_ptr free the context when one of the throws below leaves the function.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

Bytes Crypt(const Bytes& in, const std::uint8_t* key, const std::uint8_t* iv, bool encrypt) {
    if (in.size() % Aes128Cbc::BlockSize != 0) throw std::runtime_error("save data is not a whole number of cipher blocks");
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw std::runtime_error("cannot create a cipher context");
    // With padding left on, encrypting 32 bytes would give 48, and decrypting would take the last
    // bytes for padding.
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
        throw std::runtime_error("cannot set up AES-128-CBC");
    // The spare block is working room for the cipher calls: 32 bytes in get a 48-byte buffer,
    // which is cut back to the 32 written.
    Bytes out(in.size() + Aes128Cbc::BlockSize);
    int written = 0, last = 0;
    if (!in.empty() && EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) != 1)
        throw std::runtime_error("AES-128-CBC failed");
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) throw std::runtime_error("AES-128-CBC failed");
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

#endif

}  // namespace

Bytes Aes128Cbc::Encrypt(const Bytes& in, const std::uint8_t* key, const std::uint8_t* iv) { return Crypt(in, key, iv, true); }

Bytes Aes128Cbc::Decrypt(const Bytes& in, const std::uint8_t* key, const std::uint8_t* iv) { return Crypt(in, key, iv, false); }

}  // namespace Tessera::Core
