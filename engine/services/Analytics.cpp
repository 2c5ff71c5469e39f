/*
 * Creates the local-file backend on first use when none is installed, including after a Reset.
 */
#include "engine/services/Analytics.h"

#include "engine/services/LocalAnalytics.h"

namespace engine {

AnalyticsBackend& Analytics::backend() {
    if (!backend_) backend_ = std::make_unique<LocalAnalytics>();
    return *backend_;
}

}  // namespace engine
