// The utility pack's wait: a pause during which the program's windows stay live.
#pragma once

#include <windows.h>

#include <span>

// Returns once `milliseconds` have passed since the call, dispatching the thread's window messages
// meanwhile (handlers run nested inside it). A quit message is left queued for the message loop. The
// thread sleeps between messages rather than spinning. 0 or less returns at once.
void WaitProcessingMessages(int milliseconds);

// Returns once every one of `objects` is signalled, or once `milliseconds` have passed since the call,
// whichever comes first; true when all were signalled. The thread's window messages are dispatched
// meanwhile, so its windows keep painting, but its top-level windows are disabled for the wait, as under a
// modal box: no click or key starts a handler nested inside it. A quit message is left queued.
bool WaitForAllProcessingMessages(std::span<const HANDLE> objects, int milliseconds);
