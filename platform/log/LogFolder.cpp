// Repetition folding for the terminal: fixed slots, no allocation, so the frame path may log through it.
#include "platform/log/LogFolder.h"

#include <cstdio>
#include <cstring>

#include "platform/log/Log.h"

namespace platform {

void LogFolder::Close(Slot& slot, Emit emit, void* context) {
    if (slot.repeats > 0) {
        char line[LINE_BYTES + 32];
        std::snprintf(line, sizeof line, "%s (repeated %d times)", slot.text.data(), slot.repeats);
        emit(context, slot.level, line);
    }
    slot.used = false;
    slot.repeats = 0;
}

void LogFolder::Offer(LogLevel level, const char* line, double now, Emit emit, void* context) {
    Slot* match = nullptr;
    for (Slot& slot : m_slots) {
        if (!slot.used) continue;
        if (now - slot.start >= m_window) {
            // A line still coming back keeps its slot for one more window, so a steady stream shows one
            // count per window.
            const bool streaming = slot.repeats > 0;
            Close(slot, emit, context);
            if (streaming) {
                slot.used = true;
                slot.start = now;
            }
        }
        if (slot.used && slot.level == level && std::strncmp(slot.text.data(), line, LINE_BYTES - 1) == 0)
            match = &slot;
    }
    if (match) {
        ++match->repeats;
        return;
    }
    // A new line takes a free slot, else the oldest one (whose count shows first).
    Slot* target = &m_slots[0];
    for (Slot& slot : m_slots) {
        if (!slot.used) {
            target = &slot;
            break;
        }
        if (slot.start < target->start) target = &slot;
    }
    if (target->used) Close(*target, emit, context);
    target->used = true;
    target->level = level;
    target->start = now;
    target->repeats = 0;
    std::snprintf(target->text.data(), target->text.size(), "%s", line);
    emit(context, level, line);
}

void LogFolder::Flush(Emit emit, void* context) {
    for (Slot& slot : m_slots)
        if (slot.used) Close(slot, emit, context);
}

} // namespace platform
