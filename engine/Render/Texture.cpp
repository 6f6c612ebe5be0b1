/*
 * Keeps RGBA8 pixels in one contiguous byte vector, bottom row first, and converts them to and
 * from PNG. Loading reads the whole file into memory and hands the bytes to the decoder; saving
 * encodes into memory and then writes the result. PNG data runs top row first, so both directions
 * flip the rows. Resizing, pixel writes and mutable access raise the revision that tells a
 * back-end to upload again.
 */
#include "engine/Render/Texture.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace Engine {

Texture::Texture(int width, int height) : width_(width), height_(height) {
    if (width < 0 || height < 0) throw std::invalid_argument("texture size must not be negative");
    // Each factor is widened before multiplying, so the product is not computed in int. A 2 x 3
    // texture gets 24 zero bytes, which is transparent black.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

void Texture::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    // The old image is discarded, not scaled or cropped: assign overwrites every byte with zero.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    ++revision_;
}

Color Texture::GetPixel(int x, int y) const {
    // Reads beyond an edge return the nearest edge pixel, so x = -3 reads column 0.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, const Color& c) {
    // Unlike reads, writes outside the image are dropped, and the revision stays as it was.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. The
    // clamp keeps values such as 1.2 within a byte.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    p[0] = byte(c.r);
    p[1] = byte(c.g);
    p[2] = byte(c.b);
    p[3] = byte(c.a);
    ++revision_;
}

}  // namespace Engine

// The image codecs are compiled here once for the whole engine.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace Engine {

std::unique_ptr<Texture> Texture::DecodePng(const std::uint8_t* data, std::size_t size, const std::string& what) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes the decoder return four channels whatever the file holds, which the row
    // size below relies on.
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) throw std::runtime_error(what + ": not a readable PNG (" + stbi_failure_reason() + ")");
    auto tex = std::make_unique<Texture>(w, h);
    auto& out = tex->MutablePixels();
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // The file stores the top row first; textures keep the bottom row first.
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[static_cast<std::size_t>(y) * row], pixels + static_cast<std::size_t>(h - 1 - y) * row, row);
    stbi_image_free(pixels);
    return tex;
}

std::unique_ptr<Texture> Texture::LoadPng(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file + ": cannot open");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto tex = DecodePng(bytes.data(), bytes.size(), file);
    tex->SetName(file);
    return tex;
}

std::vector<std::uint8_t> Texture::EncodePng() const {
    std::vector<std::uint8_t> out;
    if (width_ == 0 || height_ == 0) throw std::runtime_error("cannot encode an empty image as PNG");
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // The highest stored row is the top of the picture, so encoding starts here and steps back to
    // row 0.
    const std::uint8_t* lastRow = pixels_.data() + static_cast<std::size_t>(height_ - 1) * row;
    // A negative stride writes the rows from the top down.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(ctx);
            auto* p = static_cast<std::uint8_t*>(data);
            // Appends, so the result is right however many pieces the encoder delivers.
            bytes->insert(bytes->end(), p, p + size);
        },
        &out, width_, height_, 4, lastRow, -static_cast<int>(row));
    return out;
}

void Texture::SavePng(const std::string& file) const {
    const auto bytes = EncodePng();
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also ends up here, because writing to a stream that did not open leaves it
    // failed.
    if (!out) throw std::runtime_error(file + ": cannot write");
}

}  // namespace Engine
