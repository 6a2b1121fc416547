// Named material properties; a property set for the first time is added (start-up), later sets only write.
#include "platform/render/Material.h"

namespace platform {

// Each value type has its own vector of name and value pairs, which Find searches in order.
// Setters overwrite or append, then raise the version even when the value is equal; getters never
// add an entry and answer a default for an unknown name.
Material::Material(std::string name, std::string shader)
    : m_name(std::move(name)), m_shader(std::move(shader)) {
    // Without this entry color() would answer GetColor's transparent black until a colour was set.
    m_colors.push_back({"_Color", Color(1, 1, 1, 1)});
}

// The pointer leads into the vector, so a later push_back there may invalidate it; the setters
// write through it at once.
template <class T> T* Material::Find(std::vector<Prop<T>>& props, std::string_view name) {
    for (auto& p : props)
        if (p.name == name) return &p.value;
    return nullptr;
}

template <class T> const T* Material::Find(const std::vector<Prop<T>>& props, std::string_view name) {
    for (const auto& p : props)
        if (p.name == name) return &p.value;
    return nullptr;
}

void Material::SetColor(std::string_view property, const Color& c) {
    if (Color* v = Find(m_colors, property))
        *v = c;
    else
        m_colors.push_back({std::string(property), c});
    ++m_version;
}

Color Material::GetColor(std::string_view property) const {
    const Color* v = Find(m_colors, property);
    return v ? *v : Color(0, 0, 0, 0);
}

// Tells a missing colour from one set to transparent black, which GetColor alone cannot.
bool Material::HasColor(std::string_view property) const {
    return Find(m_colors, property) != nullptr;
}

void Material::SetFloat(std::string_view property, float value) {
    if (float* v = Find(m_floats, property))
        *v = value;
    else
        m_floats.push_back({std::string(property), value});
    ++m_version;
}

float Material::GetFloat(std::string_view property, float fallback) const {
    const float* v = Find(m_floats, property);
    return v ? *v : fallback;
}

void Material::SetTextureOffset(std::string_view property, glm::vec2 offset) {
    if (glm::vec2* v = Find(m_offsets, property))
        *v = offset;
    else
        m_offsets.push_back({std::string(property), offset});
    ++m_version;
}

glm::vec2 Material::GetTextureOffset(std::string_view property) const {
    const glm::vec2* v = Find(m_offsets, property);
    return v ? *v : glm::vec2(0.0f);
}

} // namespace platform
