#pragma once
// Where the analytics SDK's events go. The embedded default keeps them in a local file.
#include <string>

namespace engine {

class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    virtual void DesignEvent(const std::string& name, float value) = 0;
    virtual void LevelStarted(int level) = 0;
    virtual void LevelCompleted() = 0;
    virtual void LevelFailed() = 0;
};

}  // namespace engine
