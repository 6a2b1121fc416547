// Named layers 0..31 and masks of them: the process-wide table the game fills at start-up.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace platform {

class Layers {
public:
    static constexpr int COUNT = 32;
    // Layers the game defines by name are handed out from here up; lower ones are the built-ins' range.
    static constexpr int FIRST_USER_LAYER = 8;
    static constexpr int DEFAULT = 0;
    static constexpr int IGNORE_RAYCAST = 2;
    static constexpr int UI = 5;

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static const char* LayerToName(int layer);
    // The layer of that name; a new name takes the first free layer from FIRST_USER_LAYER. -1 (logged)
    // when the name is empty or every layer is taken.
    static int Define(std::string_view name);
    // Names a given layer; -1 (logged) when the layer is out of range or holds another name already.
    static int Define(std::string_view name, int layer);
    // Back to the built-in names only (tests).
    static void ResetToBuiltIns();
};

struct LayerMask {
    std::uint32_t bits = 0;

    // Unknown names are skipped with a warning.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // An out-of-range layer gives an empty mask.
    static LayerMask FromLayer(int layer);
    static constexpr LayerMask Everything() { return LayerMask{0xFFFFFFFFu}; }
    static constexpr LayerMask Nothing() { return LayerMask{0u}; }

    bool Contains(int layer) const {
        return layer >= 0 && layer < Layers::COUNT && (bits & (1u << static_cast<unsigned>(layer))) != 0;
    }
    LayerMask operator|(LayerMask other) const { return LayerMask{bits | other.bits}; }
    bool operator==(const LayerMask& other) const { return bits == other.bits; }
};

} // namespace platform
