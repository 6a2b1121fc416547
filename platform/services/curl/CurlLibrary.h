// libcurl opened on first use: a session with no address configured never maps it, nor the TLS, Kerberos
// and SSH libraries it brings along (several megabytes resident, and time at start-up).
#pragma once

#include <curl/curl.h>

#include <string>

namespace platform {

struct CurlLibrary {
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;

    // Opens and initialises the library once; later calls return the same. Call it on the main thread
    // before any transfer starts (libcurl's global set-up is not thread-safe). Null, with `why` set and a
    // log line the first time, when it cannot be opened.
    static const CurlLibrary* Load(std::string& why);
    // Whether Load has opened it in this process.
    static bool Loaded();
};

} // namespace platform
