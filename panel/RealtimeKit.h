// Asks RealtimeKit, the desktop's broker of real-time priority on the system bus, to make one
// thread of this process real-time. For a user without an rtprio limit of their own.
#pragma once

#include <functional>

class QObject;

namespace ravelin {

// Calls granted with the answer once it comes (false at once when there is no system bus);
// the call never blocks. context: the answer is dropped when it is gone.
void MakeThreadRealtime(int threadId, int priority, QObject* context,
                        std::function<void(bool granted)> answered);

} // namespace ravelin
