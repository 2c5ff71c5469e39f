// The view of scene 1: the main camera, the chase camera rig behind the player's car, the sun,
// the sky and the fog, from assets/view.json. Before the city and the cars exist the scene shows
// the art showcase instead.
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/Debug.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Assets.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/File.h"
#include "engine/storage/JsonText.h"
#include "game/art/ArtShowcase.h"
#include "game/camera/CameraController.h"
#include "game/camera/CarSightKeeper.h"
#include "game/camera/ChaseFraming.h"
#include "game/camera/ChaseFramingWatch.h"
#include "game/camera/CrossingView.h"
#include "game/scene/GameScene.h"

namespace game {

namespace {

using nlohmann::json;

// Reads the first three elements of an array. A missing key quietly gives the fallback, while a
// value of the wrong shape is logged first: at() throws on a short array or a non-array, and get
// throws on a non-number. So [1, 2] is logged and replaced, and [1, 2, 3, 4] gives (1, 2, 3).
engine::Vector3 Vec(const json& j, const char* key, engine::Vector3 fallback) {
    if (!j.contains(key)) return fallback;
    try {
        const json& v = j.at(key);
        return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
    } catch (const json::exception&) {
        engine::Debug::LogError(std::string("BuildView : view.json: '") + key +
                                "' is not three numbers; using the built-in value");
        return fallback;
    }
}

// Keeps the same rule as Vec for a single value: a missing key is silent, a wrong type is logged,
// and both give the fallback. A whole number such as 60 converts to 60.0, but the string "60"
// throws and is replaced.
float Num(const json& j, const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    try {
        return j.at(key).get<float>();
    } catch (const json::exception&) {
        engine::Debug::LogError(std::string("BuildView : view.json: '") + key +
                                "' is not a number; using the built-in value");
        return fallback;
    }
}

// Returns a JSON object whatever happens, so the caller can look up keys without testing for
// failure. When the file is unreadable or damaged the object is empty, every lookup then misses,
// and the whole view is built from the fallbacks.
json LoadViewTunables() {
    const std::string path = engine::Assets::Path("view.json");
    std::optional<std::string> text;
    try {
        text = engine::File::ReadAllText(path);  // never waits on a FIFO, refuses a device or a giant
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("BuildView : ") + e.what() + "; using the built-in view");
        return json::object();
    }
    // An empty optional is a read that failed without throwing, so the catch above does not cover
    // it.
    if (!text) {
        engine::Debug::LogError("BuildView : cannot read " + path + "; using the built-in view");
        return json::object();
    }
    try {
        json j = engine::JsonText::Parse(*text);
        // Text such as [1, 2] parses well but has no keys to look up. Throwing here sends it down
        // the same path as a syntax error, logged as damaged with "not an object" as the reason.
        if (!j.is_object()) throw std::runtime_error("not an object");
        return j;
    } catch (const std::exception& e) {
        engine::Debug::LogError("BuildView : " + path + " is damaged (" + e.what() + "); using the built-in view");
        return json::object();
    }
}

}  // namespace

// Most reads below pass the component's own current value as the fallback, so view.json needs to
// name only what differs from the defaults set in the component classes.
void BuildView(engine::Scene& scene) {
    engine::Scene::ConstructionScope scope(scene);
    json view = LoadViewTunables();
    // Hands back a copy of one top-level section, or an empty object when it is missing or of
    // another type. The contains test has to come first: operator[] on a non-const JSON object
    // inserts a null under a key it does not find.
    auto section = [&](const char* key) {
        if (!view.contains(key)) return json::object();
        if (view[key].is_object()) return view[key];
        engine::Debug::LogError(std::string("BuildView : view.json: '") + key +
                                "' is not a section of values; using the built-in ones");
        return json::object();
    };
    json cam = section("camera"), chase = section("chase"), noise = section("noise"), sun = section("sun"),
         sky = section("sky"), fog = section("fog"), sight = section("sight"), frameTunables = section("framing");

    // The search goes by the name BuildVehicles gives the car, so a rename there would bring up
    // the showcase instead. Whichever object results is followed by the camera and used below
    // without a null test.
    engine::GameObject* player = scene.FindObject("Player Car");
    if (!player) player = ArtShowcase::Build(scene);

    {
        engine::GameObject* mainCamera = scene.Create("Main Camera");
        mainCamera->SetTag("MainCamera");
        auto* camera = mainCamera->AddComponent<engine::Camera>();
        // The same key and the same default of 60 feed the virtual camera's lens below, so the two
        // start with equal fields of view.
        camera->fieldOfView = Num(cam, "fieldOfView", 60.0f);

        // The rig is an object of its own: it carries the virtual camera and the chase behaviours,
        // and reaches the main camera through SetOutputCamera.
        engine::GameObject* rig = scene.Create("Chase Camera");
        auto* vcam = rig->AddComponent<engine::VirtualCamera>();
        vcam->lens.fieldOfView = Num(cam, "fieldOfView", 60.0f);
        vcam->lens.nearClipPlane = Num(cam, "nearClipPlane", 0.3f);
        // Tied to kSkirtReach in BuildWorldEdge: the ground beyond the fences reaches 600 m, past
        // this 400 m plane. A far plane set beyond that reach could show sky under the horizon.
        vcam->lens.farClipPlane = Num(cam, "farClipPlane", 400.0f);
        vcam->followOffset = Vec(cam, "followOffset", vcam->followOffset);
        vcam->damping = Num(cam, "damping", vcam->damping);
        vcam->noise.positionAmplitude = Num(noise, "positionAmplitude", vcam->noise.positionAmplitude);
        vcam->noise.rotationAmplitude = Num(noise, "rotationAmplitude", vcam->noise.rotationAmplitude);
        vcam->noise.frequency = Num(noise, "frequency", vcam->noise.frequency);
        vcam->SetFollow(&player->transform());
        vcam->SetOutputCamera(camera);
        auto* controller = rig->AddComponent<CameraController>();
        controller->shakeStrength = Num(chase, "shakeStrength", controller->shakeStrength);
        controller->shakeDuration = Num(chase, "shakeDuration", controller->shakeDuration);
        controller->zoomInValue = Num(chase, "zoomInValue", controller->zoomInValue);
        // In a chase the view turns round behind the car and frames the racer above the hit window.
        auto* framing = rig->AddComponent<ChaseFraming>();
        framing->blendSeconds = Num(frameTunables, "blendSeconds", framing->blendSeconds);
        framing->holdAfterWreck = Num(frameTunables, "holdAfterWreck", framing->holdAfterWreck);
        framing->height = Num(frameTunables, "height", framing->height);
        framing->distance = Num(frameTunables, "distance", framing->distance);
        framing->headingSeconds = Num(frameTunables, "headingSeconds", framing->headingSeconds);
        framing->maxYawRate = Num(frameTunables, "maxYawRate", framing->maxYawRate);
        framing->maxTurnRate = Num(frameTunables, "maxTurnRate", framing->maxTurnRate);
        framing->aimSeconds = Num(frameTunables, "aimSeconds", framing->aimSeconds);
        framing->maxFieldOfView = Num(frameTunables, "maxFieldOfView", framing->maxFieldOfView);
        framing->racerHeight = Num(frameTunables, "racerHeight", framing->racerHeight);
        framing->topMargin = Num(frameTunables, "topMargin", framing->topMargin);
        framing->panelMargin = Num(frameTunables, "panelMargin", framing->panelMargin);
        framing->sideMargin = Num(frameTunables, "sideMargin", framing->sideMargin);
        // Scenery between the camera and the car fades out of the way (the buildings' layer holds
        // the buildings, trees, rocks and signals).
        auto* keeper = rig->AddComponent<CarSightKeeper>();
        // DefineLayer gives a layer's index and the shift makes it a one-bit mask, so index 8
        // would become 256. BuildWorldEdge puts its fences and borders on this layer too.
        keeper->occluderLayers = 1 << engine::LayerMask::DefineLayer("Buildings");
        // Only a literal false turns fading off; a missing key or a value such as 0 or "no" leaves
        // it on, with nothing logged. The order of the tests matters, since get<bool> throws on a
        // value that is not a boolean.
        keeper->fadeOccluders = !sight.contains("fadeOccluders") || !sight["fadeOccluders"].is_boolean() ||
                                sight["fadeOccluders"].get<bool>();
        keeper->fadedAlpha = Num(sight, "fadedAlpha", keeper->fadedAlpha);
        keeper->fadeSeconds = Num(sight, "fadeSeconds", keeper->fadeSeconds);
        keeper->margin = Num(sight, "margin", keeper->margin);
        // Counts, for the run report, the chase frames with the racer out of the picture.
        rig->AddComponent<ChaseFramingWatch>();
        // --crossing-view: pictures of the traffic, from over the longest queue at a red signal.
        const engine::Application* app = engine::Application::Current();
        // There may be no current application, so the pointer is tested before its options are
        // read.
        if (app && app->options().crossingView) scene.System<CrossingView>();
        // Start where the rig will settle, so the first frames do not swoop in.
        rig->transform().SetPositionAndRotation(player->transform().position() + vcam->followOffset,
                                                engine::Quat::Euler(35.0f, 0.0f, 0.0f));

        engine::GameObject* sunObject = scene.Create("Sun");
        // The three numbers are angles about x, y and z in that order; the built-in sun is turned
        // 52 about x and -35 about y.
        sunObject->transform().SetRotation(engine::Quat::Euler(Vec(sun, "euler", {52.0f, -35.0f, 0.0f})));
        auto* light = sunObject->AddComponent<engine::Light>();
        light->color = Vec(sun, "color", light->color);
        light->intensity = Num(sun, "intensity", light->intensity);

        auto* settings = scene.Create("Render Settings")->AddComponent<engine::RenderSettings>();
        settings->skyTop = Vec(sky, "top", settings->skyTop);
        settings->skyHorizon = Vec(sky, "horizon", settings->skyHorizon);
        settings->ambientSky = Vec(sky, "ambientSky", settings->ambientSky);
        settings->ambientGround = Vec(sky, "ambientGround", settings->ambientGround);
        // Follows the rule of fadeOccluders: fog stays on unless the file holds a literal false.
        settings->fog = !fog.contains("enabled") || !fog["enabled"].is_boolean() || fog["enabled"].get<bool>();
        settings->fogColor = Vec(fog, "color", settings->fogColor);
        // Start and end are read separately, so a file that gives only one is paired with the
        // default of the other. Check both when changing either.
        settings->fogStartDistance = Num(fog, "start", settings->fogStartDistance);
        settings->fogEndDistance = Num(fog, "end", settings->fogEndDistance);
    }
}

}  // namespace game
