#pragma once
// At a crash (a fault signal, a failed assertion's abort, an exception nobody caught) the
// recorder writes what it holds before the process goes: the window's last play to
// <data>/replays/ and the rest of a --record file. It keeps to itself: each handler it installs
// passes the signal on to the one it found (or to the default), so other crash handling of the
// game still runs after it.
namespace engine {

class CrashReplay {
public:
    // Once per process; later calls do nothing. Not in the browser, which has no signals.
    static void Install();

private:
    static void OnSignal(int signal);
    static void OnTerminate();
};

}  // namespace engine
