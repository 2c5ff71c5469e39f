#pragma once
// A replay file that cannot be played: missing, not a replay, damaged, or from another build. The
// message is one line that names what is wrong, for the command line to print as it stands.
#include <stdexcept>

namespace engine {

class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
