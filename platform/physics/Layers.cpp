// The layer name table: built-in names, names the game defines at start-up, and masks by name.
#include "platform/physics/Layers.h"

#include <array>
#include <string>

#include "platform/log/Log.h"

namespace platform {
namespace {

// Holds the process-wide layer name table and turns names into layer numbers and mask bits. The
// table is built with its built-in names on first use, and an empty string marks a free slot. Both
// Define overloads look a name up before storing it, so no two layers share a name and a taken
// slot is not renamed.
std::array<std::string, Layers::COUNT>& Names() {
    static std::array<std::string, Layers::COUNT> names = [] {
        std::array<std::string, Layers::COUNT> n;
        n[Layers::DEFAULT] = "Default";
        n[1] = "TransparentFX";
        n[Layers::IGNORE_RAYCAST] = "Ignore Raycast";
        n[4] = "Water";
        n[Layers::UI] = "UI";
        return n;
    }();
    return names;
}

// Log lines take a bounded copy: the view need not be terminated.
std::string Quoted(std::string_view name) {
    return std::string(name.substr(0, 64));
}

} // namespace

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < COUNT; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const char* Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= COUNT) return "";
    // The pointer reads the slot's own string, so it should not be kept across a Define or
    // ResetToBuiltIns that changes that slot.
    return Names()[static_cast<std::size_t>(layer)].c_str();
}

int Layers::Define(std::string_view name) {
    if (name.empty()) {
        LogError("Layers::Define: empty layer name");
        return -1;
    }
    // Defining a known name again is harmless: "Water" gives 4 and leaves the table as it was.
    if (int existing = NameToLayer(name); existing >= 0) return existing;
    auto& names = Names();
    // Layers 3, 6 and 7 have no built-in name but lie below this range, so only the overload that
    // takes a layer can name them.
    for (int i = FIRST_USER_LAYER; i < COUNT; ++i) {
        auto& slot = names[static_cast<std::size_t>(i)];
        if (slot.empty()) {
            slot.assign(name);
            return i;
        }
    }
    LogError("Layers::Define: no free layer for '%s'", Quoted(name).c_str());
    return -1;
}

int Layers::Define(std::string_view name, int layer) {
    if (name.empty() || layer < 0 || layer >= COUNT) {
        LogError("Layers::Define: cannot name layer %d '%s'", layer, Quoted(name).c_str());
        return -1;
    }
    auto& slot = Names()[static_cast<std::size_t>(layer)];
    // Checked before the taken-slot error so that repeating the same definition succeeds.
    if (slot == name) return layer;
    if (!slot.empty()) {
        LogError("Layers::Define: layer %d is '%s' already, not '%s'", layer, slot.c_str(),
                 Quoted(name).c_str());
        return -1;
    }
    // A name may not move or be doubled: "Water" for layer 9 fails because layer 4 holds it.
    if (int existing = NameToLayer(name); existing >= 0) {
        LogError("Layers::Define: '%s' is layer %d already, not %d", Quoted(name).c_str(), existing, layer);
        return -1;
    }
    slot.assign(name);
    return layer;
}

void Layers::ResetToBuiltIns() {
    auto& names = Names();
    for (int i = 0; i < COUNT; ++i)
        if (i != DEFAULT && i != 1 && i != IGNORE_RAYCAST && i != 4 && i != UI)
            names[static_cast<std::size_t>(i)].clear();
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            LogWarning("LayerMask::GetMask: no layer named '%s'", Quoted(name).c_str());
            continue;
        }
        // The shift is unsigned so that layer 31 is well defined. "Default" and "UI" together give
        // 1 | 32 = 33.
        mask.bits |= 1u << static_cast<unsigned>(layer);
    }
    return mask;
}

LayerMask LayerMask::FromLayer(int layer) {
    if (layer < 0 || layer >= Layers::COUNT) return LayerMask{};
    return LayerMask{1u << static_cast<unsigned>(layer)};
}

} // namespace platform
