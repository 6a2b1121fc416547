// A pool of scene components that implement IPoolable: the typed pool's design without its base class.
#pragma once

#include <span>
#include <type_traits>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "utilities/pool/IPoolable.h"
#include "utilities/pool/PoolBase.h"
#include "utilities/pool/PoolItemView.h"

namespace HandyUtilities::PoolSystem {

template <class T> class InterfacePool : public PoolBase {
public:
    struct Access {
        using Stored = T;
        using Yield = T*;
        static T* Object(T* item) { return item; }
        static bool IsReady(const T* item) { return item->IsReadyToPick(); }
    };
    using View = PoolItemView<Access>;

    InterfacePool(T& source, int size) {
        T* one = &source;
        Build(std::span<T* const>(&one, 1), size);
    }
    // Copy i is made from sources[i % sources.size()].
    InterfacePool(std::span<T* const> sources, int size) { Build(sources, size); }

    std::span<T* const> objects() const { return m_objects; }
    T* operator[](int i) const {
        if (i < 0 || i >= m_size) {
            platform::LogError("InterfacePool: copy %d asked of a pool of %d", i, m_size);
            return nullptr;
        }
        return m_objects[static_cast<std::size_t>(i)];
    }
    typename View::Iterator begin() const { return GetObjects().begin(); }
    typename View::Iterator end() const { return GetObjects().end(); }
    View GetObjects() const { return View(objects(), PoolItemFilter::All); }
    // readyOnly true: only free copies; false: only copies in use.
    View GetObjects(bool readyOnly) const {
        return View(objects(), readyOnly ? PoolItemFilter::ReadyOnly : PoolItemFilter::InUseOnly);
    }

    // Strict rotation without a check.
    T* Pick() {
        if (!CanPick("InterfacePool::Pick")) return nullptr;
        T* item = At(TakeAtCursor());
        item->Pick();
        return item;
    }
    // The first free copy from the cursor; null (and over-use) when every copy is in use.
    T* PickReadyOne() {
        if (!CanPick("InterfacePool::PickReadyOne")) return nullptr;
        const Found found = TakeReady([this](int i) { return At(i)->IsReadyToPick(); });
        if (!found.ready) return nullptr;
        T* item = At(found.index);
        item->Pick();
        return item;
    }
    // Prepares and hides every copy and rewinds the cursor.
    void Reset() override {
        for (T* item : m_objects) {
            item->Prepare();
            item->SetActive(false);
        }
        RewindAfterReset();
    }

private:
    static_assert(std::is_base_of_v<IPoolable, T>,
                  "InterfacePool<T> holds components implementing IPoolable");
    static_assert(std::is_base_of_v<platform::Component, T>, "InterfacePool<T> holds scene components");

    T* At(int i) const { return m_objects[static_cast<std::size_t>(i)]; }

    void Build(std::span<T* const> sources, int size) {
        const std::vector<T*> usable = UsableSources(sources, "InterfacePool");
        if (!BeginBuild(usable.empty() ? nullptr : usable.front()->nodePtr(), size, "InterfacePool")) return;
        m_objects.reserve(static_cast<std::size_t>(m_size));
        for (int i = 0; i < m_size; ++i) {
            const T& source = *usable[static_cast<std::size_t>(i) % usable.size()];
            T* item = CounterpartIn(*CopyOf(source.node()), source);
            if (!item) continue;
            m_objects.push_back(item);
            item->Init();
            item->SetActive(false);
        }
        EndBuild(static_cast<int>(m_objects.size()), "InterfacePool");
    }

    std::vector<T*> m_objects;
};

} // namespace HandyUtilities::PoolSystem
