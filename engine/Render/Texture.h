// An RGBA8 image kept on the CPU and uploaded to the GPU by the active back-end when it changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Object.h"
#include "engine/Math/Math.h"

namespace Engine {

class Texture : public Object {
public:
    Texture(int width, int height);
    // Decodes a PNG file; throws std::runtime_error naming the file when it cannot.
    static std::unique_ptr<Texture> LoadPng(const std::string& file);
    // Decodes PNG bytes; `what` names the source in the error message.
    static std::unique_ptr<Texture> DecodePng(const std::uint8_t* data, std::size_t size, const std::string& what);
    // PNG bytes of the image (top row first, as the format wants).
    std::vector<std::uint8_t> EncodePng() const;
    // Writes the PNG; throws std::runtime_error naming the file when it cannot.
    void SavePng(const std::string& file) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Rows bottom-up (row 0 is the bottom), 4 bytes per pixel.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    std::vector<std::uint8_t>& MutablePixels() {
        ++revision_;
        return pixels_;
    }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    void Resize(int width, int height);

    // Grows on every change, so back-ends know when to upload again.
    std::uint64_t Revision() const { return revision_; }
    // Back-end slot for its GPU handle.
    std::uint32_t gpuHandle = 0;
    std::uint64_t gpuRevision = 0;

    bool bilinear = true;
    bool repeat = false;

private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t revision_ = 1;
};

}  // namespace Engine
