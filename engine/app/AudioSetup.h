#pragma once
// Start-up of the sound output, in two steps around the first audio call of the process.
#include "engine/app/Application.h"

namespace engine {

// Call before anything touches OpenAL: OpenAL Soft picks its driver once per process. The
// player's ALSOFT_DRIVERS and ALSOFT_CONF are left as they are (that is how a run records to a
// wave file); only a headless run with neither set gets the null driver, and then no device is
// opened at all. Returns whether a device should be opened.
bool PrepareAudioDriver(bool headless);

// Opens the device when asked, else (or when none opens, with one warning line) keeps the null
// backend, and adds the AudioSystem. `watchWindowFocus` pauses sound while the window is away
// (it listens to the window's focus and visibility signals, so the window comes first).
void AttachAudio(Application& app, bool openDevice, bool watchWindowFocus);

}  // namespace engine
