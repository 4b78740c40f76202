#pragma once
// A logout (SIGTERM), a closed terminal (SIGHUP) or Ctrl+C (SIGINT) ends the program as these
// signals always did, without storing anything, but first, from the event loop, it ends the speech
// engine that it started. A signal that was ignored when the program started stays ignored; the
// same signal again ends the program at once, and so does the signal's own action when the event
// loop has not come back to it within EndWithinSeconds.
class Forms;

constexpr unsigned EndWithinSeconds = 5;

void EndOnTerminationSignals(Forms &forms);
