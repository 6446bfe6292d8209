#pragma once
// Little-endian writing into a growing byte string.

#include <cstdint>
#include <string>
#include <string_view>

namespace korva {

class ByteWriter {
public:
    void reserve(std::size_t bytes) { data_.reserve(bytes); }
    void u8(std::uint8_t value) { data_.push_back(static_cast<char>(value)); }
    void u16(std::uint16_t value) {
        const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
        data_.append(bytes, 2);
    }
    void i16(std::int16_t value) { u16(static_cast<std::uint16_t>(value)); }
    void u32(std::uint32_t value) {
        const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                               static_cast<char>((value >> 16) & 0xFF), static_cast<char>(value >> 24)};
        data_.append(bytes, 4);
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void fill(std::size_t count, std::uint8_t value) { data_.append(count, static_cast<char>(value)); }
    void text(std::string_view bytes) { data_.append(bytes); }
    // Overwrite bytes already written (a count known only at the end).
    void patchU16(std::size_t offset, std::uint16_t value) {
        data_[offset] = static_cast<char>(value & 0xFF);
        data_[offset + 1] = static_cast<char>(value >> 8);
    }
    void patchI32(std::size_t offset, std::int32_t value) {
        const auto raw = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) data_[offset + i] = static_cast<char>((raw >> (8 * i)) & 0xFF);
    }
    std::size_t size() const { return data_.size(); }
    const std::string& bytes() const { return data_; }
    std::string take() { return std::move(data_); }

private:
    std::string data_;
};

} // namespace korva
