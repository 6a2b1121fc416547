// The game's version text, as the store and the ad configuration see it.
#pragma once

namespace game {
const char* AppVersion();
const char* PackageId();
} // namespace game
