/*
 * Turns a scene into a frame, draws it through the backend and presents it. Render collects, draws
 * and adds to the running figures; Present then takes any screenshots that are due, logs the
 * figures on the final frame and swaps last. drewThisFrame_ links the two: Render sets it and
 * Present clears it, so a picture is taken only if something was drawn since the last Present.
 */
#include "engine/render/RenderSystem.h"

#include <stb_image_write.h>

#include <cmath>
#include <cstdio>

#include "engine/camera/Camera.h"
#include "engine/camera/GeometryUtility.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/File.h"
#include "engine/time/Time.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend, std::function<void()> swap)
    : backend_(std::move(backend)), swap_(std::move(swap)) {}

RenderSystem::~RenderSystem() {
    // The backend is destroyed first, while whatever swap_ captured is still held.
    backend_.reset();
    swap_ = nullptr;
}

void RenderSystem::LogFrameFigures() const {
    // Avoids dividing by zero in the averages below.
    if (frames_ == 0) return;
    const double n = double(frames_);
    char line[280];
    std::snprintf(line, sizeof line,
                  "RenderSystem : %ld frames; a frame looked at %.0f renderers (%.0f of %.0f static ones, placed "
                  "in their grid %ld times) and drew %.0f instances in %.0f batches, %.0f triangles",
                  frames_, visited_ / n, staticVisited_ / n, static_ / n, gridPlacings_, instances_ / n, batches_ / n,
                  triangles_ / n);
    Debug::Log(line);
}

void RenderSystem::SetScreenshotPath(std::string path, bool onlyFinalFrame) {
    screenshotPath_ = std::move(path);
    screenshotFinalOnly_ = onlyFinalFrame;
}

void RenderSystem::CollectFrame(Scene& scene, Camera* camera, FrameData& out) {
    out.Clear();
    if (!camera) camera = Camera::main();
    EnvironmentData& env = out.environment;
    // FrameData::Clear leaves the environment alone, so defaults are restored here; otherwise a
    // scene without settings or a light would inherit the previous values.
    env = EnvironmentData{};
    RenderRegistry* registry = scene.FindSystem<RenderRegistry>();
    RenderSettings* rs = registry && !registry->settings.empty() ? registry->settings.front() : nullptr;
    Light* sun = nullptr;
    if (registry)
        for (Light* l : registry->lights)
            if (l->enabled()) {
                sun = l;
                break;
            }
    if (rs) {
        env.skyTop = rs->skyTop;
        env.skyHorizon = rs->skyHorizon;
        env.ambientSky = rs->ambientSky;
        env.ambientGround = rs->ambientGround;
        env.fogColor = rs->fogColor;
        // With fog off, its range is moved 100,000 km away instead of being switched by a flag.
        env.fogStart = rs->fog ? rs->fogStartDistance : 1e8f;
        env.fogEnd = rs->fog ? rs->fogEndDistance : 2e8f;
    }
    if (sun) {
        env.sunDirection = sun->transform().forward();
        env.sunColor = sun->color * sun->intensity;
    }
    // The background takes the fog colour, so fully fogged geometry blends into it.
    out.clearColor = Vector4(env.fogColor, 1.0f);
    // Without a camera the frame still carries its environment and clear colour, but hasCamera
    // stays false and there are no batches.
    if (!camera) return;
    out.hasCamera = true;
    out.view = camera->worldToCameraMatrix();
    out.projection = camera->projectionMatrix();
    out.viewProjection = out.projection * out.view;
    out.cameraPosition = camera->transform().position();
    out.cameraRotation = camera->transform().rotation();
    auto planes = GeometryUtility::CalculateFrustumPlanes(out.viewProjection);
    // The collector keeps a pointer to the local planes, so it must not outlive this function.
    RenderCollector collector(out, &planes);
    if (registry) {
        registry->grid.Submit(collector, &planes);
        for (Renderer* r : registry->renderers())
            if (r->isActiveAndEnabled()) r->Submit(collector);
        out.staticVisited = registry->grid.visited();
        out.staticRenderers = registry->grid.size();
        // Counts every renderer in the list, including the inactive ones skipped above.
        out.renderersVisited = out.staticVisited + int(registry->renderers().size());
    }
    collector.Finish();
}

void RenderSystem::Render(Scene& scene) {
    CollectFrame(scene, nullptr, frame_);
    backend_->Draw(frame_, Screen::width(), Screen::height());
    ++frames_;
    if (RenderRegistry* registry = scene.FindSystem<RenderRegistry>()) gridPlacings_ = registry->grid.rebuilds();
    visited_ += frame_.renderersVisited;
    staticVisited_ += frame_.staticVisited;
    static_ += frame_.staticRenderers;
    instances_ += frame_.instanceCount();
    batches_ += double(frame_.opaque.size() + frame_.transparent.size());
    triangles_ += double(frame_.triangleCount());
    drewThisFrame_ = true;
}

namespace {
void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
}  // namespace

bool RenderSystem::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    return SavePng(path, width, height, rgba).empty();
}

// Returns an empty string on success and the reason otherwise, which WritePng reduces to a bool.
std::string RenderSystem::SavePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // Encoded in memory, then written as any file of the game is: beside the target and renamed
    // over it, never through a link, a device or a FIFO, and a disk that refuses it is an error.
    std::string png;
    // ReadPixels delivers rows bottom-up while PNG stores the top row first. The flag is global to
    // stb_image_write and stays set.
    stbi_flip_vertically_on_write(1);
    if (stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba.data(), width * 4) == 0 || png.empty())
        return "the picture could not be encoded";
    try {
        File::WriteAllText(path, png);
    } catch (const FileError& e) {
        return e.what();
    }
    return std::string();
}

void RenderSystem::SetScreenshotSeries(std::string path, double seconds) {
    seriesPath_ = std::move(path);
    // The first picture is due after one full interval, not at time 0; an interval of 0 or less
    // keeps the series off.
    seriesEvery_ = seconds;
    seriesNext_ = seconds;
}

bool RenderSystem::WriteScreenshot(const std::string& path) {
    AppHost* app = host();
    std::vector<uint8_t> pixels;
    int w = Screen::width(), h = Screen::height();
    if (!backend_->ReadPixels(w, h, pixels)) {
        Debug::LogError("RenderSystem : no pixels to write to " + path);
        // Without pixels, as with the null backend, the run reports failure through its exit code.
        if (app) app->SetExitCode(1);
        return false;
    }
    if (const std::string why = SavePng(path, w, h, pixels); !why.empty()) {
        Debug::LogError("RenderSystem : cannot write the screenshot " + path + ": " + why);
        if (app) app->SetExitCode(1);  // the run did not do what was asked of it
        return false;
    }
    Debug::Log(Format("RenderSystem : screenshot {0} ({1} x {2})", path, w, h));
    return true;
}

void RenderSystem::Present() {
    AppHost* app = host();
    // The small tolerance lets a clock that rounding left just short of the moment still count as
    // having reached it.
    if (seriesEvery_ > 0.0 && drewThisFrame_ && Time::timeAsDouble() + 1e-9 >= seriesNext_) {
        std::string path = seriesPath_;
        const size_t dot = path.rfind(".png");
        // Named after the moment it stands for (the first frame at or after it), so a slow frame
        // does not rename the picture.
        char stamp[32];
        // Six characters, zero-padded, with one decimal: for a moment of 2.5, shot.png becomes
        // shot-0002.5.png. A path without .png gets the stamp at its end.
        std::snprintf(stamp, sizeof stamp, "-%06.1f", seriesNext_);
        path.insert(dot == std::string::npos ? path.size() : dot, stamp);
        // One failure ends the series, so the error is not repeated at every interval.
        if (!WriteScreenshot(path)) seriesEvery_ = 0.0;
        // The next moment after now, in one step however long the frame was.
        const double behind = Time::timeAsDouble() + 1e-9 - seriesNext_;
        // With an interval of 2, a moment of 2 and a clock at 7.1, behind is 5.1, floor gives 2,
        // and the next moment is 2 + 3 * 2 = 8; 4 and 6 are skipped.
        const double next = seriesNext_ + (std::floor(behind / seriesEvery_) + 1.0) * seriesEvery_;
        // The negated comparison is also true for NaN, which the division yields once a failed
        // write has set the interval to 0.
        if (!(next > seriesNext_)) seriesEvery_ = 0.0;  // too fine a step to move the clock on: no more
        seriesNext_ = next;
    }
    if (!screenshotPath_.empty() && drewThisFrame_ && (!screenshotFinalOnly_ || (app && app->IsFinalFrame()))) {
        WriteScreenshot(screenshotPath_);
        // Cleared whether or not the write succeeded, so a request is tried once. A
        // final-frame-only request waits here until the host reports that frame.
        screenshotPath_.clear();
    }
    if (app && app->IsFinalFrame() && !figuresLogged_) {
        LogFrameFigures();
        figuresLogged_ = true;
    }
    drewThisFrame_ = false;
    // Comes after the screenshots, which must read the drawn frame before the buffers are
    // exchanged.
    if (swap_) swap_();
}

}  // namespace engine
