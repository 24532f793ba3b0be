// SPDX-License-Identifier: MIT
// The C entry points of the Rust semver crate (bench/rust_semver/src/lib.rs).
#ifndef KELVANE_CORE_BENCH_RUST_SEMVER_H
#define KELVANE_CORE_BENCH_RUST_SEMVER_H

#include <cstddef>
#include <cstdint>

extern "C" {

// A semver::VersionReq, owned by the caller until kelvane_bench_semver_req_free.
struct KelvaneBenchSemverReq;

// The requirement read from the text, or null when it is not one.
KelvaneBenchSemverReq* kelvane_bench_semver_req_parse(const char* text, std::size_t size);
// Whether the text reads as a requirement; what was read is dropped at once.
bool kelvane_bench_semver_req_reads(const char* text, std::size_t size);
bool kelvane_bench_semver_req_matches(const KelvaneBenchSemverReq* requirement, std::uint64_t major,
                                      std::uint64_t minor, std::uint64_t patch);
void kelvane_bench_semver_req_free(KelvaneBenchSemverReq* requirement);
}

#endif
