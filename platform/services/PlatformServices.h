// The outside-world services a host hands to the game; any of them may be missing (null).
#pragma once

namespace platform {

class SystemBrowser;
class NativeDialog;
class Reachability;
class GameServices;
class Haptics;
class ScreenCapture;
class ShareSheet;
class AttributionSdk;
class AppShell;

struct PlatformServices {
    SystemBrowser* browser = nullptr;
    NativeDialog* dialog = nullptr;
    // Missing reachability counts as offline.
    Reachability* reachability = nullptr;
    GameServices* gameServices = nullptr;
    Haptics* haptics = nullptr;
    // Missing capture: screenshots are not written, shares go out with text only.
    ScreenCapture* capture = nullptr;
    ShareSheet* share = nullptr;
    AttributionSdk* attribution = nullptr;
    // Missing: the start menu offers no install and notes no update.
    AppShell* app = nullptr;
};

} // namespace platform
