// A data asset that builds what it holds on demand (a pool container, for the pool manager).
#pragma once

namespace HandyUtilities::PoolSystem {

class SOContainer {
public:
    SOContainer() = default;
    virtual ~SOContainer() = default;
    SOContainer(const SOContainer&) = delete;
    SOContainer& operator=(const SOContainer&) = delete;

    virtual void Init() = 0;
};

} // namespace HandyUtilities::PoolSystem
