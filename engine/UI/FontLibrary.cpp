/*
 * Opens fonts on demand and keys them by resolved path, so an empty name and the default file's
 * own name share one entry. The map owns the fonts and drops none before the library ends, so
 * callers get plain pointers.
 */
#include "engine/UI/FontLibrary.h"

#include <stdexcept>

#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Settings.h"
#include "engine/UI/Font.h"

namespace Engine {

// titleFile_ falls back to defaultFile_, so it must stay declared after it.
FontLibrary::FontLibrary(Runtime& runtime)
    : contentRoot_(runtime.Options().contentRoot),
      defaultFile_(runtime.GetSettings().GetString("ui", "font", FallbackFont)),
      titleFile_(runtime.GetSettings().GetString("ui", "titleFont", defaultFile_)) {}

// Defined here because unique_ptr needs the complete Font to delete it.
FontLibrary::~FontLibrary() = default;

std::string FontLibrary::Resolve(const std::string& file) const {
    const std::string& f = file.empty() ? defaultFile_ : file;
    if (!f.empty() && f.front() != '/') return contentRoot_ + "/" + f;
    return f;
}

Font* FontLibrary::Get(const std::string& file) {
    const std::string path = Resolve(file);
    if (auto it = fonts_.find(path); it != fonts_.end()) return it->second.get();
    std::unique_ptr<Font> font;
    try {
        font = std::make_unique<Font>(path);
    } catch (const std::exception& e) {
        Log::Error(std::string("text: ") + e.what());
    }
    // A font that failed stays recorded as missing, so the error shows once.
    return fonts_.emplace(path, std::move(font)).first->second.get();
}

}  // namespace Engine
