// A shared material with named colour, float and texture-offset properties: changing one recolours every
// user.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/math/Color.h"

namespace platform {

class Material {
public:
    explicit Material(std::string name, std::string shader = "Standard");

    const std::string& name() const { return m_name; }
    const std::string& shader() const { return m_shader; }

    // "_Color" is the main colour; "_Color2" the far colour a gradient fades toward.
    void SetColor(std::string_view property, const Color& c);
    Color GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const;
    void SetFloat(std::string_view property, float v);
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    void SetTextureOffset(std::string_view property, glm::vec2 offset);
    glm::vec2 GetTextureOffset(std::string_view property) const;

    // The main colour, as most callers want it.
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }

    // Bumped on every change so a renderer can refresh what it uploaded.
    unsigned version() const { return m_version; }

private:
    template <class T> struct Prop {
        std::string name;
        T value;
    };
    template <class T> static T* Find(std::vector<Prop<T>>& props, std::string_view name);
    template <class T> static const T* Find(const std::vector<Prop<T>>& props, std::string_view name);

    std::string m_name;
    std::string m_shader;
    std::vector<Prop<Color>> m_colors;
    std::vector<Prop<float>> m_floats;
    std::vector<Prop<glm::vec2>> m_offsets;
    unsigned m_version = 0;
};

} // namespace platform
