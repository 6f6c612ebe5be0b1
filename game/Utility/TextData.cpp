/*
 * Loads a shared text table and answers look-ups through static methods. Awake claims the single
 * instance, parses the table if no earlier one did, then picks suffix and font by language; Get
 * and Font read those statics. The table outlives the component: OnDestroy gives up only the
 * instance, and Unload clears the rest.
 */
#include "game/Utility/TextData.h"

#include <nlohmann/json.hpp>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "game/Utility/FontAsset.h"

namespace Tessera::Utility {

TESSERA_REGISTER(TextData, _Json);
TESSERA_CONTENT_NAME(TextData, "Utility.TextData");
TESSERA_FILE_FIELD(TextData, "_Json", Text);

void TextData::Awake() {
    if (_Instance) {
        Engine::Destroy(Object());
        return;
    }
    _Instance = this;
    Engine::Runtime& runtime = Engine::Runtime::Require();
    // isLoaded is static, so a later TextData finds the table already parsed and skips this. A
    // failed parse leaves it false, so the next one tries again.
    if (!isLoaded && !_Json.empty()) {
        // A missing or broken table leaves every look-up empty; the game goes on.
        try {
            _Data = Parse(runtime.Assets().Text(_Json));
            isLoaded = true;
        } catch (const std::exception& e) {
            Engine::Log::Error("text table " + _Json + ": " + e.what());
        }
    }
    // Outside the guard above: language and font are worked out anew for each registered instance,
    // even when the table is kept.
    const AppLanguage::LanguageType language = AppLanguage::Language();
    _LanguageCode = LanguageCodeOf(language);
    _FontAsset = nullptr;
    if (const std::string resource = FontResourceOf(language); !resource.empty()) try {
            if (Engine::SceneObject* font = runtime.Assets().LoadTemplate(resource))
                _FontAsset = font->GetComponent<FontAsset>();
        } catch (const std::exception& e) {
            Engine::Log::Error("font " + resource + ": " + e.what());
        }
}

void TextData::OnDestroy() {
    // A duplicate removed in Awake must not clear the registration of the one that stays.
    if (_Instance == this) _Instance = nullptr;
}

TextData::JsonFormat TextData::Parse(const std::string& json) {
    const auto j = nlohmann::json::parse(json);
    JsonFormat table;
    if (!j.is_object() || !j.contains("Text") || !j["Text"].is_object())
        throw std::runtime_error("expected {\"Text\": {key: text}}");
    for (auto& [key, value] : j["Text"].items()) {
        if (!value.is_string()) throw std::runtime_error("text of \"" + key + "\" is not a string");
        table.Text.emplace(key, value.get<std::string>());
    }
    return table;
}

std::string TextData::ReplaceEnterCode(std::string text) {
    // The two characters shrink to one, so at + 1 is the first character after the break.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    return text;
}

std::string TextData::Get(const std::string& name) {
    if (!isLoaded) return "";
    // With the suffix _en the name Title is looked up as Title_en; in Japanese the suffix is empty
    // and the key is plain Title.
    auto it = _Data.Text.find(name + _LanguageCode);
    return it == _Data.Text.end() ? "" : ReplaceEnterCode(it->second);
}

std::string TextData::Font() {
    const FontAsset* font = _FontAsset.Get();
    return font ? font->Data() : "";
}

bool TextData::IsInstancing() { return static_cast<bool>(_Instance); }

std::string TextData::LanguageCodeOf(AppLanguage::LanguageType language) {
    using L = AppLanguage::LanguageType;
    switch (language) {
        case L::Chinese:
        case L::ChineseSimplified: return "_cn";
        case L::ChineseTraditional: return "_tw";
        case L::Japanese: return "";
        default: return "_en";
    }
}

std::string TextData::FontResourceOf(AppLanguage::LanguageType language) {
    using L = AppLanguage::LanguageType;
    switch (language) {
        case L::Chinese:
        case L::ChineseSimplified: return "Font/cn";
        case L::ChineseTraditional: return "Font/tw";
        case L::Japanese: return "";
        default: return "Font/en";
    }
}

void TextData::Unload() {
    _Data = {};
    isLoaded = false;
    _LanguageCode.clear();
    _FontAsset = nullptr;
}

}  // namespace Tessera::Utility
