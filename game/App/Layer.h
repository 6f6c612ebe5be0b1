// The physics layer names the game refers to and the masks built from them; the indices behind the names
// are the runtime's layer table (content/settings/layers.json).
#pragma once

#include <string_view>

namespace Tessera::App {

struct Layer {
    static constexpr std::string_view Default = "Default";
    static constexpr std::string_view Rope = "Rope";
    static constexpr std::string_view Human = "Human";
    static constexpr std::string_view IgnoreHuman = "IgnoreHuman";
    static constexpr std::string_view HumanColl = "HumanColl";
    static constexpr std::string_view IgnoreRope = "IgnoreRope";
    static constexpr std::string_view Enemy = "Enemy";
    static constexpr std::string_view EnemyZone = "EnemyZone";
    static constexpr std::string_view HumanEnemy = "HumanEnemy";
    static constexpr std::string_view Detection = "Detection";
    static constexpr std::string_view Shell = "Shell";
    static constexpr std::string_view Gimmick = "Gimmick";
    static constexpr std::string_view Cage = "Cage";

    // The layer index of the name (-1 for a name the table lacks, which Mask reads as layer 31).
    static int Number(std::string_view name);
    // Only that layer.
    static int Mask(std::string_view name) { return static_cast<int>(1u << (Number(name) & 31)); }
    // Every layer but that one, bit 31 included.
    static int Inverse(std::string_view name) { return ~Mask(name); }
    // Every layer but that one and but layer 31; and these to exclude several layers.
    static int Exclusive(std::string_view name) { return 0x7fffffff & ~Mask(name); }
};

}  // namespace Tessera::App
