// The byte writer gives the same bytes whatever room was reserved ahead: none, too little,
// or a generous bound, across the slices it takes up and past the end of the reservation.
#include "formats/ByteWriter.h"

#include <gtest/gtest.h>

#include <string>

using namespace korva;

TEST(ByteWriter, ReservedRoomNeverChangesTheBytes) {
    std::string expected;
    for (std::uint32_t i = 0; i < 100000; ++i) {
        expected.push_back(static_cast<char>(i & 0xFF));
        expected.push_back(static_cast<char>(i & 0xFF));
        expected.push_back(static_cast<char>((i >> 8) & 0xFF));
        for (int b = 0; b < 4; ++b) expected.push_back(static_cast<char>((i * 7919u) >> (8 * b)));
    }
    expected[10] = 0x34;
    expected[11] = 0x12;

    for (const std::size_t reserved : {std::size_t{0}, std::size_t{5}, std::size_t{70000}, expected.size(),
                                       std::size_t{3} * expected.size()}) {
        ByteWriter out;
        out.reserve(reserved);
        for (std::uint32_t i = 0; i < 100000; ++i) {
            out.u8(static_cast<std::uint8_t>(i & 0xFF));
            out.u16(static_cast<std::uint16_t>(i & 0xFFFF));
            out.u32(i * 7919u);
        }
        out.patchU16(10, 0x1234);
        EXPECT_EQ(out.size(), expected.size()) << reserved;
        EXPECT_EQ(out.bytes(), expected) << reserved;
        EXPECT_EQ(out.take(), expected) << reserved;
    }
}
