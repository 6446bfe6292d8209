#pragma once
// Builds pattern files byte by byte for the tests, so every byte of a fixture is visible.

#include <cstdint>
#include <initializer_list>
#include <string>

namespace korva::testing {

struct Bytes {
    std::string data;
    Bytes& u8(std::uint8_t v) {
        data.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& u16(std::uint16_t v) { return u8(static_cast<std::uint8_t>(v & 0xFF)).u8(static_cast<std::uint8_t>(v >> 8)); }
    Bytes& i32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        return u16(static_cast<std::uint16_t>(u & 0xFFFF)).u16(static_cast<std::uint16_t>(u >> 16));
    }
    Bytes& raw(std::initializer_list<std::uint8_t> bytes) {
        for (std::uint8_t b : bytes) u8(b);
        return *this;
    }
    Bytes& text(const std::string& s) {
        data += s;
        return *this;
    }
    Bytes& repeat(std::size_t n, std::uint8_t v) {
        data.append(n, static_cast<char>(v));
        return *this;
    }
};

// The 256-byte header of a pattern file.
struct Header {
    std::string title = "DEMO";
    std::uint8_t unit = 2;        // offset 17
    std::uint8_t machineByte = 0; // offset 18
    std::int16_t frontMiddle = 762;
    std::int16_t middleBack = 762;
    std::string rows[3]; // raw 48-byte fields; empty means 48 x 0xFF
    bool bigData = false;

    std::string bytes() const {
        Bytes b;
        b.text("TAVO");
        std::string t = title.substr(0, 8);
        t.resize(8, ' ');
        b.text(t).repeat(4, 0).u8(1).u8(unit).u8(machineByte).repeat(11, 0).u16(254).u16(64);
        b.u16(static_cast<std::uint16_t>(frontMiddle)).u16(static_cast<std::uint16_t>(middleBack));
        for (const std::string& row : rows) {
            std::string field = row;
            field.resize(48, static_cast<char>(0xFF));
            b.text(field);
        }
        b.repeat(73, 0).u8(bigData ? 0xAB : 0);
        return b.data;
    }
};

} // namespace korva::testing
