#pragma once
// The signals that end a run politely: TERM (a shutdown, `kill`), INT (Ctrl-C) and HUP (the
// terminal went away). The handler only notes the signal; the frame loop sees it at the end of
// the frame it is in, and the run ends as after its last frame: the scene is unloaded (the record
// saved), the run report written, and the process exits with 128 + the signal's number, as a
// shell expects of a program a signal ended. SIGPIPE is ignored: a log read through a pipe that
// closes (`carchase ... 2>&1 | head -1`) must not end the game; the writes just fail.
// QUIT (Ctrl-\) keeps its default, ending the process at once with a core dump: the ones above
// wait for the frame to end, so QUIT is the way out of a frame that never ends, and its core is
// what a report of such a hang needs. The save on the disk is whole then too (every save is a
// whole file renamed over the old one), only the progress since the last save is lost.
namespace engine {

class QuitSignals {
public:
    // Installs the handlers (once per process; again after Reset).
    static void Install();
    // The signal that asked the run to end, or 0.
    static int Received();
    // The exit code for a run a signal ended (128 + n), or `code` when none did.
    static int ExitCode(int code);
    // Forgets a received signal (tests).
    static void Reset();
};

}  // namespace engine
