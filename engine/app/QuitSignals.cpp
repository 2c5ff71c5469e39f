#include "engine/app/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace engine {

namespace {
volatile std::sig_atomic_t received = 0;

extern "C" void NoteSignal(int signal) {
    if (received == 0) received = signal;
}
}  // namespace

void QuitSignals::Install() {
#ifndef __EMSCRIPTEN__  // a page has no signals
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a wait in progress (the frame pacer's sleep) ends at once
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

int QuitSignals::Received() {
    return received;
}

int QuitSignals::ExitCode(int code) {
    return received != 0 ? 128 + received : code;
}

void QuitSignals::Reset() {
    received = 0;
}

}  // namespace engine
