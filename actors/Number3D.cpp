// Building the digit holders and laying a number's digits.
#include "actors/Number3D.h"

#include <cstdio>

#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

// Shows a number by reusing a fixed row of digit holders. Init fills m_pools once, and Set then
// hides all holders, swaps in the meshes for the digits it needs, and places and shows those
// holders. An empty m_pools means that Init has not succeeded, and Set then shows nothing.
void Number3D::Start() {
    // A number made in the scene without the set-up's call still gets its holders.
    if (m_pools.empty()) Init();
}

void Number3D::Init() {
    if (!m_pools.empty()) return;
    if (!digitTemplate) {
        platform::LogError("Number3D '%s': no digit template; numbers are not shown", node().name().c_str());
        return;
    }
    if (capacity < 1) {
        platform::LogError("Number3D '%s': a capacity of %d holds no digit", node().name().c_str(), capacity);
        return;
    }
    m_pools.reserve(static_cast<std::size_t>(capacity));
    platform::Scene& scene = node().scene();
    for (int i = 0; i < capacity; ++i) {
        platform::Node* holder = scene.Instantiate(*digitTemplate, &node());
        holder->SetLocalRotation(platform::QUATERNION_IDENTITY);
        // Hidden until Set gives it a digit.
        holder->SetActive(false);
        m_pools.push_back(holder);
    }
}

void Number3D::HideAll() {
    for (platform::Node* holder : m_pools)
        holder->SetActive(false);
}

void Number3D::Set(int number, float) {
    // Hidden before the checks, so a refused number leaves no old digits on screen.
    HideAll();
    if (number < 0) {
        platform::LogWarning("Number3D: %d is negative; only numbers from 0 can be shown", number);
        return;
    }
    // The largest 32-bit int has 10 digits, so with its terminator it takes 11 of these 16
    // characters.
    char text[16];
    const int count = std::snprintf(text, sizeof text, "%d", number);
    if (count > static_cast<int>(m_pools.size())) {
        platform::LogWarning("Number3D: %d has %d digits, there are %zu holders; nothing is shown", number,
                             count, m_pools.size());
        return;
    }
    // Each holder sits at -s_i, with s_0 = 0 and s_(i+1) = s_i - 0.5 w_i + spacing; then the whole number
    // moves by half the widths and spacings after the first digit.
    float s = 0.0f;
    float after = 0.0f;
    for (int i = 0; i < count; ++i) {
        // Negative numbers have returned already, so the text holds digits only and '7' - '0'
        // gives index 7.
        const DigitMesh& digit = meshes[static_cast<std::size_t>(text[i] - '0')];
        platform::Node* holder = m_pools[static_cast<std::size_t>(i)];
        if (auto* renderer = holder->GetComponent<platform::MeshRenderer>()) {
            renderer->mesh = platform::MeshKind::Custom;
            renderer->customMesh = digit.mesh;
        }
        holder->SetLocalPosition(glm::vec3(-s, 0.0f, 0.0f));
        holder->SetActive(true);
        s = s - 0.5f * digit.width + spacing;
        // The first digit adds nothing, so a one-digit number stays at x = 0.
        if (i > 0) after += digit.width + spacing;
    }
    // A second pass, because the shift is known only once every digit's width has been added.
    for (int i = 0; i < count; ++i) {
        platform::Node* holder = m_pools[static_cast<std::size_t>(i)];
        holder->SetLocalPosition(holder->localPosition() + glm::vec3(0.5f * after, 0.0f, 0.0f));
    }
}

void Number3D::OnCloned(const platform::CloneMap& map) {
    // A copy must point at its own holders, or setting its number would change the digits of the
    // original.
    for (platform::Node*& holder : m_pools)
        holder = map.Remap(holder);
}
