// What the browser test reads from the running page (web/test.js): how many frames have run,
// the game's time, what the last frame cost (the F3 overlay's figure), whether the sound is held
// and where a named object stands, through Module.ccall. Only the browser build has them.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>

#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/FramePacer.h"
#include "engine/time/Time.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE double carchase_frame_count() {
    return double(engine::Time::frameCount());
}

EMSCRIPTEN_KEEPALIVE double carchase_game_time() {
    return engine::Time::timeAsDouble();
}

EMSCRIPTEN_KEEPALIVE double carchase_frame_cost_ms() {
    return engine::FramePacer::lastFrameCpuSeconds() * 1000.0;
}

EMSCRIPTEN_KEEPALIVE int carchase_sound_held() {
    return engine::Audio::paused() ? 1 : 0;
}

// "x y z" of the object's world position, or "" when the loaded scene has no such object.
EMSCRIPTEN_KEEPALIVE const char* carchase_object_position(const char* name) {
    static char text[96];
    text[0] = '\0';
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    engine::GameObject* object = scene && name ? scene->FindObject(name) : nullptr;
    if (object) {
        engine::Vector3 p = object->transform().position();
        std::snprintf(text, sizeof text, "%.3f %.3f %.3f", double(p.x), double(p.y), double(p.z));
    }
    return text;
}
}
#endif
