/*
 * Finds a sound's channels, sample rate and length without opening an audio device. The file
 * extension picks the reader: WAVE data is decoded by SDL and measured, while Ogg files are walked
 * page by page without decoding any audio. Both either return a format with positive channels and
 * rate or throw an AssetError that starts with the file.
 */
#include "engine/Audio/ClipFormat.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <SDL.h>

#include "engine/Assets/AssetError.h"

namespace Engine {

namespace {

// Starts at the last, most significant byte, so the result does not depend on the machine's byte
// order: 44 AC 00 00 in hex gives 0xAC44, or 44100.
std::uint64_t LittleEndian(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

}  // namespace

ClipFormat ClipFormat::Read(const std::string& file) {
    const std::string ext = std::filesystem::path(file).extension().string();
    if (ext == ".wav") return ReadWav(file);
    if (ext == ".ogg") return ReadOgg(file);
    throw AssetError(file + ": not a sound (a .wav or .ogg file is expected)");
}

ClipFormat ClipFormat::ReadWav(const std::string& file) {
    // SDL's reader knows every WAVE encoding the mixer plays (PCM, float, ADPCM), so lengths agree with playback.
    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    if (!in) throw AssetError(file + ": cannot open the sound: " + SDL_GetError());
    SDL_AudioSpec wave{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the stream, on failure too, so no path here closes it.
    if (!SDL_LoadWAV_RW(in, 1, &wave, &buffer, &length))
        throw AssetError(file + ": not a readable WAVE sound: " + SDL_GetError());
    // Only the size is needed, and `length` stays valid after the samples are freed.
    SDL_FreeWAV(buffer);
    // 16-bit stereo gives 16 / 8 * 2 = 4 bytes a frame, so 176400 bytes are 44100 frames.
    const int frameBytes = SDL_AUDIO_BITSIZE(wave.format) / 8 * wave.channels;
    // Also keeps the division below from dividing by zero.
    if (frameBytes <= 0 || wave.freq <= 0) throw AssetError(file + ": the WAVE sound has no usable format");
    return ClipFormat{wave.channels, wave.freq, static_cast<std::int64_t>(length / frameBytes)};
}

ClipFormat ClipFormat::ReadOgg(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file + ": cannot open the sound");
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto damaged = [&](std::size_t at, const std::string& why) {
        return AssetError(file + ": not a readable Ogg Vorbis sound (" + why + " at byte " + std::to_string(at) + ")");
    };

    // Walks the Ogg pages: the first carries the Vorbis identification header (channels, rate) and the
    // granule position of the last page of that stream is its length in sample frames.
    if (bytes.empty()) throw damaged(0, "empty file");
    ClipFormat format;
    std::uint32_t serial = 0;
    bool ended = false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        // 27 bytes is the fixed part of a page header. Checking the size first keeps the reads of
        // it inside the buffer.
        if (bytes.size() - at < 27 || std::memcmp(&bytes[at], "OggS", 4) != 0 || bytes[at + 4] != 0)
            throw damaged(at, "no Ogg page");
        const unsigned char* page = &bytes[at];
        const int segments = page[26];
        if (bytes.size() - at < 27u + segments) throw damaged(at, "cut-off page header");
        std::size_t body = 0;
        // The segment table holds one length byte per segment, and their sum is the size of the
        // page body.
        for (int i = 0; i < segments; ++i) body += page[27 + i];
        const std::size_t bodyAt = at + 27 + segments;
        // Compared by subtraction, which cannot wrap because the header check above ensures bodyAt
        // is within the file.
        if (bytes.size() - bodyAt < body) throw damaged(at, "cut-off page");
        const auto pageSerial = static_cast<std::uint32_t>(LittleEndian(page + 14, 4));
        const std::uint64_t granule = LittleEndian(page + 6, 8);
        if (at == 0) {
            const unsigned char* id = &bytes[bodyAt];
            if (body < 30 || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0)
                throw damaged(bodyAt, "no Vorbis identification header");
            // Later pages count only if they carry this serial, so other streams mixed into the
            // file do not affect the length.
            serial = pageSerial;
            format.channels = id[11];
            format.frequency = static_cast<int>(LittleEndian(id + 12, 4));
            // A rate too large for int turns negative in the cast and is refused here as well.
            if (format.channels <= 0 || format.frequency <= 0) throw damaged(bodyAt, "no channels or sample rate");
        } else if (pageSerial == serial) {
            // All bits set means that no packet ends on this page, so the last known position is
            // kept.
            if (granule != ~std::uint64_t{0}) format.frames = static_cast<std::int64_t>(granule);
            // Overwritten by each page of the stream, so its last page decides.
            ended = (page[5] & 0x04) != 0;
        }
        at = bodyAt + body;
    }
    // Without the end-of-stream mark the file was cut short and its length would be wrong.
    if (!ended || format.frames <= 0) throw damaged(at, "the stream does not end");
    return format;
}

}  // namespace Engine
