// Opening libcurl with dlopen and reading the few functions the web request uses.
#include "platform/services/curl/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

#include "platform/log/Log.h"

namespace platform {
namespace {

// The name the runtime package installs; the development symlink (libcurl.so) may be absent.
constexpr const char* SONAME = "libcurl.so.4";

struct LoadedLibrary {
    CurlLibrary functions;
    bool ok = false;
    std::string why;
};

template <typename F> bool Symbol(void* handle, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    return out != nullptr;
}

LoadedLibrary& State() {
    static LoadedLibrary state;
    return state;
}

std::once_flag g_once;

void Open() {
    LoadedLibrary& s = State();
    void* handle = dlopen(SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* e = dlerror();
        s.why = std::string("libcurl could not be loaded: ") + (e ? e : SONAME);
        LogError("web request: %s; web addresses are not fetched", s.why.c_str());
        return;
    }
    CurlLibrary& f = s.functions;
    CURLcode (*globalInit)(long) = nullptr;
    const bool found = Symbol(handle, "curl_global_init", globalInit) &&
                       Symbol(handle, "curl_easy_init", f.easyInit) &&
                       Symbol(handle, "curl_easy_setopt", f.easySetopt) &&
                       Symbol(handle, "curl_easy_perform", f.easyPerform) &&
                       Symbol(handle, "curl_easy_getinfo", f.easyGetinfo) &&
                       Symbol(handle, "curl_easy_cleanup", f.easyCleanup) &&
                       Symbol(handle, "curl_easy_strerror", f.easyStrerror);
    if (!found) {
        s.why = std::string("libcurl lacks a function the game needs (") + SONAME + ")";
        LogError("web request: %s; web addresses are not fetched", s.why.c_str());
        return;
    }
    if (const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        s.why = std::string("libcurl could not start: ") + f.easyStrerror(code);
        LogError("web request: %s; web addresses are not fetched", s.why.c_str());
        return;
    }
    // Kept open for the life of the process: transfers may still be ending when the game goes.
    s.ok = true;
}

} // namespace

const CurlLibrary* CurlLibrary::Load(std::string& why) {
    std::call_once(g_once, Open);
    const LoadedLibrary& s = State();
    if (!s.ok) why = s.why;
    return s.ok ? &s.functions : nullptr;
}

bool CurlLibrary::Loaded() {
    return State().ok;
}

} // namespace platform
