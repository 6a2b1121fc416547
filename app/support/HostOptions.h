// The options both hosts take, each declared once: its name, the check of its value and the line a bad one
// gets. Where the hosts describe one differently, the help text is theirs to give.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/support/OptionTable.h"
#include "app/support/ScreenButtons.h"

namespace hostsupport {

Option SeedOption(std::uint64_t& seed);
// A folder option ("--data DIR"); an empty one is refused.
Option FolderOption(std::string name, std::string help, std::string& folder);
Option AssetsOption(std::string& folder);
Option ContinueOption(std::string help,
                      std::function<void(const std::string& text, ScreenButtons::Continue choice)> set);
Option KeepDataOption(std::string help, bool& keep);
Option NoAdsOption(bool& noAds);
Option NoSignInOption(bool& noSignIn);
Option AdsDebugOption(std::string help, bool& adsDebug);
Option VerboseOption(bool& verbose);
// "--help", also taken as "-h".
Option HelpOption(bool& help);

} // namespace hostsupport
