// The outside-world services a host hands to the game; any of them may be missing (null).
#pragma once

namespace platform {

class SystemBrowser;
class NativeDialog;
class Reachability;
class GameServices;
class Haptics;

struct PlatformServices {
    SystemBrowser* browser = nullptr;
    NativeDialog* dialog = nullptr;
    // Missing reachability counts as offline.
    Reachability* reachability = nullptr;
    GameServices* gameServices = nullptr;
    Haptics* haptics = nullptr;
};

} // namespace platform
