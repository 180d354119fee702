// The utility pack's wait: a pause during which the program's windows stay live.
#pragma once

// Returns once `milliseconds` have passed since the call, dispatching the thread's window messages
// meanwhile (handlers run nested inside it). A quit message is left queued for the message loop. The
// thread sleeps between messages rather than spinning. 0 or less returns at once.
void WaitProcessingMessages(int milliseconds);
