#pragma once
// What every benchmark's application starts with: headless, its data in a folder of its own.
#include "engine/app/LaunchOptions.h"

namespace bench {

class BenchSetup {
public:
    static constexpr const char* kDataDir = "/tmp/carchase-bench";
    static engine::LaunchOptions Headless() {
        engine::LaunchOptions options;
        options.headless = true;
        options.dataDir = kDataDir;
        return options;
    }
};

}  // namespace bench
