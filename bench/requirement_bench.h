// SPDX-License-Identifier: MIT
// The version requirement benchmarks (requirement_bench.cpp), registered into the program of
// version_bench.cpp so that one run of bench/compare holds every row.
#ifndef KELVANE_CORE_BENCH_REQUIREMENT_BENCH_H
#define KELVANE_CORE_BENCH_REQUIREMENT_BENCH_H

namespace requirement_bench {

// Registers the rows, and names the versions matched in the report's context
// ("satisfies_versions"), for the node-semver rows that bench/compare adds.
void Register();

} // namespace requirement_bench

#endif
