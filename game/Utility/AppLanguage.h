// The language the game runs in. This build always runs in Japanese.
#pragma once

namespace Tessera::Utility {

class AppLanguage {
public:
    enum class LanguageType { Japanese, Chinese, ChineseSimplified, ChineseTraditional, English, Other };

    static LanguageType Language() { return LanguageType::Japanese; }
};

}  // namespace Tessera::Utility
