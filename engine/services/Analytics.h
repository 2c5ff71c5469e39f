#pragma once
// The application's analytics back end: the embedded local file unless another is installed.
// Lives across scene reloads.
#include <memory>

#include "engine/services/AnalyticsBackend.h"

namespace engine {

class Analytics {
public:
    static AnalyticsBackend& backend();
    static void Install(std::unique_ptr<AnalyticsBackend> backend) { backend_ = std::move(backend); }
    // Back to the embedded default.
    static void Reset() { backend_.reset(); }

private:
    // Process-wide: one events file for the whole run, across scenes.
    static inline std::unique_ptr<AnalyticsBackend> backend_;
};

}  // namespace engine
