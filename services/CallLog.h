// A journal of the calls that reach the service layers, kept only while a test has one installed.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

// Installs itself for its lifetime; with none installed, recording costs one pointer test.
class CallLog {
public:
    CallLog() : m_previous(s_current) { s_current = this; }
    ~CallLog() { s_current = m_previous; }
    CallLog(const CallLog&) = delete;
    CallLog& operator=(const CallLog&) = delete;

    static bool Active() { return s_current != nullptr; }
    // printf-style; formats only when a journal is installed.
    static void Record(const char* fmt, ...) {
        if (!s_current) return;
        char line[160];
        va_list args;
        va_start(args, fmt);
        std::vsnprintf(line, sizeof line, fmt, args);
        va_end(args);
        s_current->m_calls.emplace_back(line);
    }

    const std::vector<std::string>& calls() const { return m_calls; }
    void Clear() { m_calls.clear(); }
    // Index of the first entry equal to `call`, or -1.
    int IndexOf(const std::string& call) const {
        for (std::size_t i = 0; i < m_calls.size(); ++i)
            if (m_calls[i] == call) return static_cast<int>(i);
        return -1;
    }
    bool Contains(const std::string& call) const { return IndexOf(call) >= 0; }

private:
    static inline CallLog* s_current = nullptr;
    CallLog* m_previous;
    std::vector<std::string> m_calls;
};
