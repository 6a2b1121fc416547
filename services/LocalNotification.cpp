// Reminder scheduling: remembered, not delivered.
#include "services/LocalNotification.h"

#include "services/CallLog.h"

// Keeps the latest requested delay, overwriting the one before, and journals the call.
void LocalNotification::SetUpNotifications(int seconds) {
    m_scheduledSeconds = seconds;
    CallLog::Record("LocalNotification.SetUpNotifications(%d)", seconds);
}
