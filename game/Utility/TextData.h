// The localised text table: parsed once per run from a JSON text asset, looked up by key plus the
// language suffix. The first TextData of the run registers; later ones remove themselves while it lives.
#pragma once

#include <map>
#include <string>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "game/Utility/AppLanguage.h"

namespace Tessera::Utility {

class FontAsset;

class TextData : public Engine::Behaviour {
    TESSERA_TYPE(TextData);

    struct JsonFormat {
        std::map<std::string, std::string> Text;
    };

    void Awake() override;
    void OnDestroy() override;

    // The text of `name` + the language suffix with each backslash-n made a line break; empty when the
    // key or the table is missing.
    static std::string Get(const std::string& name);
    static std::string ReplaceEnterCode(std::string text);
    // The font of the language's font resource; empty when the default font stays.
    static std::string Font();
    static bool IsInstancing();

    // The suffix and font resource of a language (empty for Japanese).
    static std::string LanguageCodeOf(AppLanguage::LanguageType language);
    static std::string FontResourceOf(AppLanguage::LanguageType language);
    // Parses a table asset's text ({"Text": {key: text}}); throws on malformed text.
    static JsonFormat Parse(const std::string& json);

    // Forgets the parsed table and language, as at the start of a run.
    static void Unload();

private:
    std::string _Json;  // asset path of the text table ("text/TextTable")

    static inline Engine::Ref<TextData> _Instance;
    static inline JsonFormat _Data;
    static inline bool isLoaded = false;
    static inline std::string _LanguageCode;
    static inline Engine::Ref<FontAsset> _FontAsset;
};

}  // namespace Tessera::Utility
