// Version and package identity, set by the build.
#include "game/Version.h"

namespace game {
const char* AppVersion() {
    return QF_VERSION;
}
const char* PackageId() {
    return "com.quillfen.game";
}
} // namespace game
