// Reading a save file that holds many keys the record does not know (a file from a later
// version, or a damaged one): the time must grow with the file, not with its square. The
// complexity fit is printed next to the figures (BM_ReadSaveWithUnknownKeys_BigO).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/storage/JsonUtility.h"
#include "game/save/UserData.h"

namespace {

std::string SaveWithUnknownKeys(int count) {
    std::string text = R"({"level":3,"money":1300)";
    for (int i = 0; i < count; ++i) text += ",\"unknown" + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

void BM_ReadSaveWithUnknownKeys(benchmark::State& state) {
    const std::string text = SaveWithUnknownKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        game::UserData record = engine::JsonUtility::FromJson<game::UserData>(text);
        benchmark::DoNotOptimize(record.money);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadSaveWithUnknownKeys)
    ->RangeMultiplier(4)
    ->Range(1 << 8, 1 << 16)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
