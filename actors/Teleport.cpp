// The gate's one unsupported question and its template references.
#include "actors/Teleport.h"

#include "platform/log/Log.h"

bool Teleport::isVisible() const {
    platform::LogError("Teleport.isVisible is not implemented; answering false");
    return false;
}

void Teleport::OnCloned(const platform::CloneMap& map) {
    center = map.Remap(center);
    mesh = map.Remap(mesh);
}
