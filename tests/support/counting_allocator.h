// SPDX-License-Identifier: MIT
// A replacement of the global allocation functions that counts what happens between Arm()
// and Disarm(), and can make one chosen allocation fail with std::bad_alloc.
#ifndef KELVANE_CORE_TESTS_COUNTING_ALLOCATOR_H
#define KELVANE_CORE_TESTS_COUNTING_ALLOCATOR_H

#include <cstddef>

namespace kelvane_test {

struct AllocationStats {
    std::size_t allocations = 0; // calls of any operator new
    std::size_t live_bytes = 0;  // allocated and not yet freed: what leaked if nonzero
    std::size_t peak_bytes = 0;  // the most that was live at any moment
};

constexpr std::size_t kNeverFail = static_cast<std::size_t>(-1);

// Starts counting from zero; the allocation with index fail_at (0 is the first) throws.
void Arm(std::size_t fail_at = kNeverFail);
AllocationStats Disarm();

// Runs call() with every allocation so far counted and returns what it did to the heap.
template <typename Call> AllocationStats Measure(Call call) {
    Arm();
    call();
    return Disarm();
}

} // namespace kelvane_test

#endif
