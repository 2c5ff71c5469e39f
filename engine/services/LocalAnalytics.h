#pragma once
// The analytics SDK's embedded default: every event becomes one line of JSON appended to
// <persistent data folder>/analytics/events.jsonl, e.g.
//   {"event":"design","name":"level_completed","value":0.0}
//   {"event":"level_started","level":3}
// A folder or file that cannot be written costs one error line; the event is dropped and play
// goes on. After a write succeeds again, the next failure is reported again.
#include <string>

#include "engine/services/AnalyticsBackend.h"

namespace engine {

class LocalAnalytics : public AnalyticsBackend {
public:
    static std::string FolderPath();
    static std::string FilePath();

    void DesignEvent(const std::string& name, float value) override;
    void LevelStarted(int level) override;
    void LevelCompleted() override;
    void LevelFailed() override;

private:
    void Append(const std::string& line);
    bool failureLogged_ = false;
};

}  // namespace engine
