#pragma once
// The analytics SDK's embedded default: every event becomes one line of JSON appended to
// <persistent data folder>/analytics/events.jsonl, e.g.
//   {"event":"design","name":"level_completed","value":0.0}
//   {"event":"level_started","level":3}
// A folder or file that cannot be written costs one error line; the event is dropped and play
// goes on. After a write succeeds again, the next failure is reported again.
//
// The file is capped (256 KB, the older 256 KB in events.jsonl.1) and is the first thing the
// game gives up on a full disk: no event is written while the disk has less than 32 KB free, and
// a save that finds the disk full frees the events' files first.
#include <memory>
#include <string>

#include "engine/services/AnalyticsBackend.h"
#include "engine/log/RotatingFile.h"

namespace engine {

class LocalAnalytics : public AnalyticsBackend {
public:
    static constexpr std::size_t kCap = 256u * 1024u;
    static constexpr std::size_t kReserve = 32u * 1024u;

    LocalAnalytics();
    ~LocalAnalytics() override;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    static std::string FolderPath();
    static std::string FilePath();

    void DesignEvent(const std::string& name, float value) override;
    void LevelStarted(int level) override;
    void LevelCompleted() override;
    void LevelFailed() override;

private:
    void Append(const std::string& line);
    bool failureLogged_ = false;
    RotatingFile file_{kCap, kReserve};
    int reclaimToken_ = 0;
};

}  // namespace engine
