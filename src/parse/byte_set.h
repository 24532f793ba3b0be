// SPDX-License-Identifier: MIT
// A separator set of any size as 256 bits on the stack, built once per call: membership is
// one shift and mask per byte, and nothing is allocated, where is_any_of copies a set of more
// than 16 bytes to the heap and searches it for every byte. Members are exactly the bytes of
// the set, as is_any_of decides them.
#ifndef KELVANE_CORE_SRC_PARSE_BYTE_SET_H
#define KELVANE_CORE_SRC_PARSE_BYTE_SET_H

#include "../common/platform.h"

#include <cstddef>
#include <cstdint>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

class ByteSet {
public:
    ByteSet(const char* members, std::size_t size) noexcept {
        for (std::size_t index = 0; index != size; ++index) {
            const std::uint64_t byte = Byte(members[index]);
            bits_[byte >> 6U] |= std::uint64_t{1} << (byte & 63U);
        }
    }
    bool operator()(char byte) const noexcept {
        const std::uint64_t value = Byte(byte);
        return (bits_[value >> 6U] >> (value & 63U) & 1U) != 0;
    }

private:
    std::uint64_t bits_[4] = {0, 0, 0, 0};
};

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
