// The element list's own costs on a million lines: appending them as a reader does, walking
// them both ways as the painter and the undo walk do, and cutting every tenth one out of the
// middle as Delete does. The bytes a line costs in place, links included, are shown as a
// counter beside the times.
#include "model/ElementList.h"

#include <benchmark/benchmark.h>

#include <iterator>

using namespace korva;

namespace {

constexpr std::int32_t Lines = 1000000;

ElementList millionLines() {
    ElementList list;
    for (std::int32_t i = 0; i < Lines; ++i) list.emplace_back(PatternElement::line({i, 0}, {i + 1, 1}, 0));
    return list;
}

void BM_StoreAppendLines(benchmark::State& state) {
    for (auto _ : state) {
        ElementList list = millionLines();
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["bytesPerLine"] = static_cast<double>(ElementList::slotBytes);
}
BENCHMARK(BM_StoreAppendLines)->Unit(benchmark::kMillisecond);

void BM_StoreWalkBothWays(benchmark::State& state) {
    const ElementList list = millionLines();
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const Entry& entry : list) sum += asElement(entry)->points[0].x;
        for (auto it = list.rbegin(); it != list.rend(); ++it) sum -= asElement(*it)->points[1].y;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_StoreWalkBothWays)->Unit(benchmark::kMillisecond);

void BM_StoreEraseEveryTenth(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ElementList list = millionLines();
        state.ResumeTiming();
        std::int32_t i = 0;
        for (auto it = list.begin(); it != list.end(); ++i) it = i % 10 == 0 ? list.erase(it) : std::next(it);
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(BM_StoreEraseEveryTenth)->Unit(benchmark::kMillisecond);

} // namespace
