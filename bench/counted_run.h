// SPDX-License-Identifier: MIT
// The timing loop of every benchmark here, with the allocations of the whole loop counted.
#ifndef KELVANE_CORE_BENCH_COUNTED_RUN_H
#define KELVANE_CORE_BENCH_COUNTED_RUN_H

#include <benchmark/benchmark.h>

#include "support/counting_allocator.h"

namespace counted_run {

// Runs body() in the timing loop; allocations per call are reported as the "allocs" counter.
template <typename Body> void Run(benchmark::State& state, Body body) {
    kelvane_test::Arm();
    for (auto _ : state) {
        body();
    }
    const kelvane_test::AllocationStats stats = kelvane_test::Disarm();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(stats.allocations),
                                                  benchmark::Counter::kAvgIterations);
}

} // namespace counted_run

#endif
