// The options both hosts take, with the checks and messages they share.
#include "app/support/HostOptions.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <utility>

namespace hostsupport {
namespace {

// The first character must be a digit because strtoull accepts a minus sign and wraps the result:
// "-1" would become 18446744073709551615. Numbers above that limit set errno and are refused.
// `out` is written only on success, so a bad seed leaves the earlier one in place.
bool ParseSeed(const std::string& text, std::uint64_t& out) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (!end || *end != '\0' || errno != 0) return false;
    out = v;
    return true;
}

} // namespace

// The setter keeps a reference, so `seed` must outlive the option; this holds for the other
// targets in this file as well.
Option SeedOption(std::uint64_t& seed) {
    Option o;
    o.name = "--seed";
    o.value = "S";
    o.help = "the random seed, a whole number from 0 (default 1)";
    o.set = [&seed](const std::string& v, std::string& error) {
        if (ParseSeed(v, seed)) return true;
        error = "--seed takes a whole number from 0 to 18446744073709551615, not '" + v + "'";
        return false;
    };
    return o;
}

// Text() joins the name and the last argument into the message, as in "--data needs a folder".
// Whether the folder exists is not checked here.
Option FolderOption(std::string name, std::string help, std::string& folder) {
    return Text(std::move(name), "DIR", std::move(help), folder, "needs a folder");
}

Option AssetsOption(std::string& folder) {
    return FolderOption("--assets", "the game's data files (default: the source tree's assets)", folder);
}

// Passes on both the text as typed and the parsed choice, so a host can store whichever form it
// works with. The callback runs only for a value that ParseContinue accepts.
Option ContinueOption(std::string help,
                      std::function<void(const std::string& text, ScreenButtons::Continue choice)> set) {
    Option o;
    o.name = "--continue";
    o.value = "none|coins|video|skip-ad";
    o.help = std::move(help);
    // The callback is moved into the lambda, so the option owns it after this function returns.
    o.set = [set = std::move(set)](const std::string& v, std::string& error) {
        ScreenButtons::Continue choice = ScreenButtons::Continue::Decline;
        if (!ScreenButtons::ParseContinue(v.c_str(), choice)) {
            error = "--continue is none, coins, video or skip-ad, not '" + v + "'";
            return false;
        }
        set(v, choice);
        return true;
    };
    return o;
}

Option KeepDataOption(std::string help, bool& keep) {
    return Flag("--keep-data", std::move(help), keep);
}

Option NoAdsOption(bool& noAds) {
    return Flag("--no-ads", "no ads", noAds);
}

Option NoSignInOption(bool& noSignIn) {
    return Flag("--no-sign-in", "the game-services sign-in fails, as when not signed in", noSignIn);
}

Option AdsDebugOption(std::string help, bool& adsDebug) {
    return Flag("--ads-debug", std::move(help), adsDebug);
}

Option VerboseOption(bool& verbose) {
    return Flag("--verbose", "every log line on the terminal (also QF_LOG=debug)", verbose);
}

Option HelpOption(bool& help) {
    Option o = Flag("--help", "this list", help);
    // Parse() finds the option under either spelling, and its help line shows only the long one.
    o.alias = "-h";
    return o;
}

} // namespace hostsupport
