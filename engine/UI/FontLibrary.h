// The fonts of one runtime, opened once by file. The default font comes from the "ui" setting "font", the
// face of interface titles from "titleFont" (the default font when that is not set).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Core/RuntimeService.h"

namespace Engine {

class Font;
class Runtime;

class FontLibrary final : public RuntimeService {
public:
    static constexpr const char* FallbackFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

    explicit FontLibrary(Runtime& runtime);
    ~FontLibrary() override;
    ServiceOrder Order() const override { return ServiceOrder::Idle; }
    void OnPhase(FramePhase, float) override {}

    // The font in `file` (absolute, or relative to the content folder); empty means the default font.
    // Null, with one error line, when the file cannot be opened.
    Font* Get(const std::string& file = "");
    const std::string& DefaultFile() const { return defaultFile_; }
    const std::string& TitleFile() const { return titleFile_; }

private:
    std::string Resolve(const std::string& file) const;
    std::string contentRoot_;
    std::string defaultFile_;
    std::string titleFile_;
    std::map<std::string, std::unique_ptr<Font>> fonts_;
};

}  // namespace Engine
