// SPDX-License-Identifier: MIT
#include "counting_allocator.h"

#include <cstdlib>
#include <new>

namespace kelvane_test {
namespace {

// Each block carries its size in front, so that frees can be subtracted exactly.
constexpr std::size_t kHeader = alignof(std::max_align_t);

// Shared by the replaced operators and by Arm and Disarm; its members own no heap memory, so
// setting it up cannot call back into operator new.
struct State {
    bool armed = false;
    std::size_t fail_at = kNeverFail;
    AllocationStats stats;
};

// A function-local static is ready at its first use, even for allocations made while other globals
// are still being initialized.
State& TheState() {
    static State state;
    return state;
}

void* Allocate(std::size_t size) {
    State& state = TheState();
    if (state.armed) {
        // The post-increment compares the index before counting: fail_at 2 fails the third
        // allocation, which is still counted, and later ones have moved past it.
        if (state.stats.allocations++ == state.fail_at) {
            throw std::bad_alloc();
        }
    }
    // malloc, because operator new would recurse into this function.
    void* block = std::malloc(size + kHeader);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(block) = state.armed ? size : 0;
    if (state.armed) {
        state.stats.live_bytes += size;
        // Only an allocation can raise the peak, so Free needs no such check.
        if (state.stats.live_bytes > state.stats.peak_bytes) {
            state.stats.peak_bytes = state.stats.live_bytes;
        }
    }
    // The offset is a whole maximum alignment, so the caller's pointer stays as aligned as
    // malloc's.
    return static_cast<char*>(block) + kHeader;
}

void Free(void* pointer) noexcept {
    if (pointer == nullptr) {
        return;
    }
    // std::free needs the address malloc returned, which lies kHeader before the caller's.
    void* block = static_cast<char*>(pointer) - kHeader;
    State& state = TheState();
    // Blocks from before Arm() were recorded with size 0 and change nothing.
    if (state.armed) {
        state.stats.live_bytes -= *static_cast<std::size_t*>(block);
    }
    std::free(block);
}

} // namespace

void Arm(std::size_t fail_at) {
    State& state = TheState();
    state.stats = AllocationStats();
    state.fail_at = fail_at;
    state.armed = true;
}

// Returns a copy; blocks freed later no longer lower its live_bytes.
AllocationStats Disarm() {
    State& state = TheState();
    state.armed = false;
    return state.stats;
}

} // namespace kelvane_test

void* operator new(std::size_t size) { return kelvane_test::Allocate(size); }
void* operator new[](std::size_t size) { return kelvane_test::Allocate(size); }
// Must not let bad_alloc out of a noexcept function, which would terminate, so an injected failure
// becomes a null pointer.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return kelvane_test::Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
// Every form of delete has to reach Free, since each pointer from Allocate lies past a header.
void operator delete(void* pointer) noexcept { kelvane_test::Free(pointer); }
void operator delete[](void* pointer) noexcept { kelvane_test::Free(pointer); }
// The size passed in is ignored; the header holds the one that was counted.
void operator delete(void* pointer, std::size_t) noexcept { kelvane_test::Free(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { kelvane_test::Free(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { kelvane_test::Free(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    kelvane_test::Free(pointer);
}
