/*
 * Turns save text into bytes and back. On the way out the text is wrapped as a string record by
 * EncodeString, padded and encrypted by Encrypt, and the digest goes into the companion data
 * through EncodeSystem. Reading goes the other way, with a bounds-checked Reader that throws
 * std::runtime_error on malformed data. Nothing here touches files or keeps state between calls.
 */
#include "game/Core/SaveFormat.h"

#include <stdexcept>

#include "game/Core/Aes128Cbc.h"
#include "game/Core/Sha256.h"

namespace Tessera::Core {

namespace {

using Bytes = SaveFormat::Bytes;

constexpr std::uint8_t HeaderRecord = 0x00;
constexpr std::uint8_t StringRecord = 0x06;
constexpr std::uint8_t EndRecord = 0x0B;

// Lowest byte first whatever the machine's own order: 1 becomes 01 00 00 00 and -1 becomes FF FF
// FF FF.
void PutInt32(Bytes& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// The byte length goes first, seven bits per byte from the lowest up, with the high bit set while
// more follow: 300 is written as AC 02. The loop runs at least once, so empty text still gets a
// single 0 byte.
void PutLengthPrefixed(Bytes& out, std::string_view text) {
    auto n = static_cast<std::uint32_t>(text.size());
    do {
        std::uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        out.push_back(b);
    } while (n);
    out.insert(out.end(), text.begin(), text.end());
}

// Walks forward through a buffer it does not own, so the data must outlive it. Errors carry the
// name given as `what` and the current offset.
class Reader {
public:
    Reader(const Bytes& data, const char* what) : data_(data), what_(what) {}
    std::uint8_t Byte() {
        Need(1);
        return data_[pos_++];
    }
    std::int32_t Int32() {
        Need(4);
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(data_[pos_++]) << (8 * i);
        return static_cast<std::int32_t>(u);
    }
    std::string LengthPrefixed() {
        std::uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            // Shifts 0 to 28 make five bytes, enough for a 32-bit length; a sixth would shift past
            // the width of the integer.
            if (shift > 28) Fail("string length prefix longer than 5 bytes");
            const std::uint8_t b = Byte();
            n |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        Need(n);
        std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
        pos_ += n;
        return s;
    }
    [[noreturn]] void Fail(const std::string& why) const {
        throw std::runtime_error(std::string(what_) + ": " + why + " at byte " + std::to_string(pos_));
    }

private:
    void Need(std::size_t n) const {
        // pos_ never passes the end, so the subtraction cannot wrap, whereas pos_ + n might with a
        // huge length from a damaged file.
        if (data_.size() - pos_ < n) Fail("data ends early");
    }
    const Bytes& data_;
    const char* what_;
    std::size_t pos_ = 0;
};

Bytes Crypt(const Bytes& in, std::string_view key, std::string_view iv, bool encrypt) {
    // The message never names the values: they are secrets.
    if (key.size() != SaveFormat::CipherSize || iv.size() != SaveFormat::CipherSize)
        throw std::invalid_argument("save cipher key and IV must be 16 bytes each");
    const auto* k = reinterpret_cast<const std::uint8_t*>(key.data());
    const auto* v = reinterpret_cast<const std::uint8_t*>(iv.data());
    return encrypt ? Aes128Cbc::Encrypt(in, k, v) : Aes128Cbc::Decrypt(in, k, v);
}

}  // namespace

Bytes SaveFormat::EncodeString(std::string_view text) {
    Bytes out;
    // The fixed parts take at most 28 bytes: 23 before the length, up to 5 for it and 1 for the
    // end record.
    out.reserve(text.size() + 32);
    out.push_back(HeaderRecord);
    PutInt32(out, 1);   // root id
    PutInt32(out, -1);  // header id
    PutInt32(out, 1);   // major version
    PutInt32(out, 0);   // minor version
    out.push_back(StringRecord);
    PutInt32(out, 1);  // object id
    PutLengthPrefixed(out, text);
    out.push_back(EndRecord);
    return out;
}

std::string SaveFormat::DecodeString(const Bytes& stream) {
    Reader r(stream, "save stream");
    if (r.Byte() != HeaderRecord) r.Fail("no serialization header");
    const std::int32_t rootId = r.Int32();
    r.Int32();  // header id
    if (r.Int32() != 1) r.Fail("unsupported major version");
    r.Int32();  // minor version
    if (r.Byte() != StringRecord) r.Fail("root is not a string record");
    // Any root id is accepted, as long as the string record carries the same one.
    if (r.Int32() != rootId) r.Fail("string record is not the root object");
    std::string text = r.LengthPrefixed();
    if (r.Byte() != EndRecord) r.Fail("no message end after the root string");
    return text;
}

Bytes SaveFormat::Encrypt(const Bytes& plain, std::string_view key, std::string_view iv) {
    Bytes padded = plain;
    // Rounds up to whole blocks: 20 bytes become 32, while 16 stay 16 and empty input stays empty.
    padded.resize((plain.size() + CipherSize - 1) / CipherSize * CipherSize, 0);
    return Crypt(padded, key, iv, true);
}

Bytes SaveFormat::Decrypt(const Bytes& cipher, std::string_view key, std::string_view iv) {
    // The zero padding stays on the result; DecodeString copes with it because it stops at the end
    // record.
    return Crypt(cipher, key, iv, false);
}

std::string SaveFormat::Digest(const std::uint8_t* data, std::size_t size) {
    const Sha256::Digest md = Sha256::Of(data, size);
    static const char* const hex = "0123456789abcdef";
    std::string out;
    out.reserve(2 * md.size());
    for (const std::uint8_t b : md) {
        // High half first, so 0x0A gives "0a" and each byte always takes two digits.
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 0x0F]);
    }
    return out;
}

Bytes SaveFormat::EncodeSystem(std::string_view hashCode, const std::array<std::int32_t, 5>& fillers) {
    Bytes out;
    // Six 4-byte integers and one length byte make 25; with a 64-digit digest the total is 89.
    out.reserve(25 + hashCode.size());
    PutInt32(out, fillers[0]);
    PutInt32(out, VersionCode);
    PutInt32(out, fillers[1]);
    PutInt32(out, fillers[2]);
    PutLengthPrefixed(out, hashCode);
    PutInt32(out, fillers[3]);
    PutInt32(out, fillers[4]);
    return out;
}

SaveFormat::SystemFields SaveFormat::DecodeSystem(const Bytes& data) {
    Reader r(data, "system.bin");
    SystemFields f;
    r.Int32();
    f.Version = r.Int32();
    r.Int32();
    r.Int32();
    f.HashCode = r.LengthPrefixed();
    // The trailing fillers are read only so that data cut off after the digest throws. The version
    // is handed back without being checked.
    r.Int32();
    r.Int32();
    return f;
}

}  // namespace Tessera::Core
