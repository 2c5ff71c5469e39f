#pragma once
// The kinds of short vibration the game asks for: a tick for a selection, the two outcomes of
// a level, and three strengths of impact.
namespace engine {

enum class HapticKind { Selection, Success, Failure, LightImpact, MediumImpact, HeavyImpact };

}  // namespace engine
