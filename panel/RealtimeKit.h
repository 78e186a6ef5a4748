// Asks RealtimeKit, the desktop's broker of real-time priority on the system bus, to make one
// thread of this process real-time. For a user without an rtprio limit of their own.
#pragma once

#include <QString>

#include <functional>

class QObject;

namespace ravelin {

// Calls answered once the answer comes (at once when there is no system bus); never blocks.
// The priority asked for is at most the daemon's MaxRealtimePriority, and the process's
// RLIMIT_RTTIME is bounded as the daemon requires before it is asked. refusal: why not, in the
// words of the bus or the daemon, when not granted. context: the answer is dropped when it is
// gone.
void MakeThreadRealtime(int threadId, int priority, QObject* context,
                        std::function<void(bool granted, const QString& refusal)> answered);

} // namespace ravelin
