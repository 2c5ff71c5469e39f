#pragma once
// The renderer as an application system. Render(scene) collects the scene's visible renderers
// through Camera::main() into instanced batches and hands them to the backend. It leaves the GL
// state for later systems (the UI canvas) as: the window's framebuffer bound, viewport the whole
// drawable, depth test on (LEQUAL), depth writes on, blending off, no face culling, no program
// or vertex array bound. Present() writes the --screenshot PNG in the final frame (reading the
// back buffer before the swap), then swaps.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/AppSystem.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class Scene;

class RenderSystem : public AppSystem {
public:
    RenderSystem(std::unique_ptr<RenderBackend> backend, std::function<void()> swap = {});
    // Frees the backend's GPU objects while the window's context still exists.
    ~RenderSystem() override;

    int Order() const override { return 0; }
    void Render(Scene& scene) override;
    void Present() override;

    // Writes the next presented frame (or, when `onlyFinalFrame`, the run's last one) here.
    void SetScreenshotPath(std::string path, bool onlyFinalFrame = true);
    // Also a picture every `seconds` of game time: "shot.png" gives "shot-0012.5.png" and so on.
    void SetScreenshotSeries(std::string path, double seconds);

    // Collects one frame of the scene as seen by `camera` (the main camera when none); no GL.
    static void CollectFrame(Scene& scene, Camera* camera, FrameData& out);
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaBottomUp);
    // The same, saying why it failed (empty when written): the file is replaced as every file
    // of the game is (see File::WriteAllText), so a FIFO, a device or a link there is refused.
    static std::string SavePng(const std::string& path, int width, int height,
                               const std::vector<uint8_t>& rgbaBottomUp);

    RenderBackend& backend() { return *backend_; }
    const FrameData& lastFrame() const { return frame_; }

private:
    bool WriteScreenshot(const std::string& path);
    // What an average frame handed to the backend, logged in the run's final frame.
    void LogFrameFigures() const;
    bool figuresLogged_ = false;
    std::string seriesPath_;
    double seriesEvery_ = 0.0;
    double seriesNext_ = 0.0;
    std::unique_ptr<RenderBackend> backend_;
    std::function<void()> swap_;
    FrameData frame_;
    std::string screenshotPath_;
    bool screenshotFinalOnly_ = true;
    bool drewThisFrame_ = false;
    // Sums over the frames drawn, for the closing line.
    long frames_ = 0;
    long gridPlacings_ = 0;
    double visited_ = 0.0, staticVisited_ = 0.0, static_ = 0.0, instances_ = 0.0, batches_ = 0.0, triangles_ = 0.0;
};

}  // namespace engine
