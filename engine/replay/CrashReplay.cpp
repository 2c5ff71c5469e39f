/*
 * Hooks the fault signals and the terminate handler so that the active recorder gets one chance to
 * write before the process ends. Both routes meet in WriteOnce, then hand over to whatever was
 * installed before. An uncaught exception usually passes through both, since terminating ends in
 * an abort; the flag `writing` is not cleared, so the first reason is the one written.
 */
#include "engine/replay/CrashReplay.h"

#include <csignal>
#include <exception>

#include "engine/replay/InputRecorder.h"

namespace engine {

#ifndef __EMSCRIPTEN__
namespace {
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Same order as kSignals; OnSignal finds the handler to restore by that index.
struct sigaction previous[sizeof kSignals / sizeof kSignals[0]];
std::terminate_handler previousTerminate = nullptr;
volatile std::sig_atomic_t writing = 0;
bool installed = false;

const char* NameOf(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGABRT:
            return "SIGABRT, a failed assertion or an abort";
        default:
            return "a signal";
    }
}

void WriteOnce(const char* why) {
    if (writing) return;  // a crash inside the writing itself: let it go
    writing = 1;
    if (InputRecorder* recorder = InputRecorder::Active()) recorder->WriteAfterCrash(why);
}
}  // namespace

void CrashReplay::Install() {
    if (installed) return;
    installed = true;
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
        struct sigaction action {};
        action.sa_handler = &CrashReplay::OnSignal;
        sigemptyset(&action.sa_mask);
        // The reset lets a repeat of the signal during the writing take its default action; not
        // deferring it lets the raise in OnSignal act at once.
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigaction(kSignals[i], &action, &previous[i]);
    }
    previousTerminate = std::set_terminate(&CrashReplay::OnTerminate);
}

void CrashReplay::OnSignal(int signal) {
    WriteOnce(NameOf(signal));
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
        if (kSignals[i] == signal) sigaction(signal, &previous[i], nullptr);
    std::raise(signal);
}

void CrashReplay::OnTerminate() {
    WriteOnce("an exception nobody caught");
    if (previousTerminate) previousTerminate();
    // A terminate handler must not return, so this ends the process if the earlier one did.
    std::abort();
}
#else
void CrashReplay::Install() {}
void CrashReplay::OnSignal(int) {}
void CrashReplay::OnTerminate() {}
#endif

}  // namespace engine
