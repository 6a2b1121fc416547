// Spells a non-negative number out of 3D digit meshes, one holder per digit, laid side by side.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace platform {
class Node;
} // namespace platform

class Number3D : public platform::Cloneable<Number3D, platform::Behaviour> {
public:
    // A digit's mesh in the renderer's library and its width (x size of its bounds).
    struct DigitMesh {
        std::string mesh;
        float width = 1.0f;
    };

    // ---- settings of the scene ----
    // One digit holder: a node with a mesh renderer whose mesh Set swaps.
    platform::Node* digitTemplate = nullptr;
    // Index = digit value.
    std::array<DigitMesh, 10> meshes{};
    // Digit holders made by Init.
    int capacity = 20;
    float spacing = 1.0f;
    float letterWidth = 1.0f;
    int currentNum = 12;

    // Makes `capacity` hidden copies of the holder template under this object. Once.
    void Init();
    // Shows `number` in decimal; `dir` has no effect. Negative numbers and numbers with more digits than
    // holders show nothing (logged).
    void Set(int number, float dir);

    // The digit holders in order: holder i shows the number's i-th character.
    const std::vector<platform::Node*>& holders() const { return m_pools; }

    void Start() override;
    void OnCloned(const platform::CloneMap& map) override;

private:
    void HideAll();

    std::vector<platform::Node*> m_pools;
};
