// A data asset holding a template and a size, building its Pool<T> once when initialised.
#pragma once

#include <optional>

#include "platform/log/Log.h"
#include "utilities/pool/Pool.h"
#include "utilities/pool/SOContainer.h"

namespace HandyUtilities::PoolSystem {

template <class T> class PoolContainer : public SOContainer {
public:
    static constexpr int DEFAULT_SIZE = 10;

    PoolContainer() = default;
    explicit PoolContainer(T* poolTemplate, int size = DEFAULT_SIZE)
        : m_template(poolTemplate), m_size(size) {}

    // Builds the pool the first time only; without a template it logs and stays unbuilt, so it can be
    // set and tried again.
    void Init() override {
        if (m_initialized) return;
        if (!m_template) {
            platform::LogError("PoolContainer: no template set; the pool was not built");
            return;
        }
        m_pool.emplace(*m_template, m_size);
        m_initialized = true;
    }

    // Null until Init built it.
    Pool<T>* pool() { return m_pool ? &*m_pool : nullptr; }
    bool initialized() const { return m_initialized; }

    T* poolTemplate() const { return m_template; }
    // Settings; they only matter before Init.
    void SetTemplate(T* poolTemplate) { m_template = poolTemplate; }
    int size() const { return m_size; }
    void SetSize(int size) { m_size = size; }

private:
    T* m_template = nullptr;
    int m_size = DEFAULT_SIZE;
    bool m_initialized = false;
    std::optional<Pool<T>> m_pool;
};

} // namespace HandyUtilities::PoolSystem
