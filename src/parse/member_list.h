// SPDX-License-Identifier: MIT
// A separator set of a few bytes for a short text, asked by comparing a byte with each member in
// turn: a short text asks about a few bytes only, so the 256-bit table (byte_set.h) would cost
// more to build than the compares it saves. Members are exactly the bytes of the set, as
// is_any_of decides them.
#ifndef KELVANE_CORE_SRC_PARSE_MEMBER_LIST_H
#define KELVANE_CORE_SRC_PARSE_MEMBER_LIST_H

#include "../common/digits.h"

#include <cstddef>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// The largest set that is listed rather than tabled.
constexpr std::size_t kListedMembersMax = 4;

class MemberList {
public:
    // The set is the caller's own bytes, of at most kListedMembersMax; nothing is copied.
    MemberList(const char* members, std::size_t size) noexcept : members_(members), size_(size) {}
    bool operator()(char byte) const noexcept {
        for (std::size_t index = 0; index != size_; ++index) {
            if (members_[index] == byte) {
                return true;
            }
        }
        return false;
    }
    bool HoldsDigit() const noexcept {
        for (std::size_t index = 0; index != size_; ++index) {
            if (IsAsciiDigit(members_[index])) {
                return true;
            }
        }
        return false;
    }
    const char* Members() const noexcept { return members_; }
    std::size_t Size() const noexcept { return size_; }

private:
    const char* members_;
    std::size_t size_;
};

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
