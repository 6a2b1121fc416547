// Reminder notifications: their texts, and the scheduling call the hub makes once at start-up.
#pragma once

#include <array>
#include <string>

class LocalNotification {
public:
    std::array<std::string, 3> messages{"Time to play Quillfen!", "This isn't the end. Keep Playing!",
                                        "Chew more bubblegum. Play Quillfen!"};

    // Scheduling is not done on this system; the request is only remembered.
    void SetUpNotifications(int seconds);
    int scheduledSeconds() const { return m_scheduledSeconds; }

private:
    int m_scheduledSeconds = 0;
};
