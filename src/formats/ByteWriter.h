#pragma once
// Little-endian writing into a growing byte string.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace korva {

// Pattern files of a million stitches are written two bytes at a time, so a write stays
// inline: the string is grown ahead in large steps and the bytes are stored in place,
// rather than appended through the string's own checks call by call.
class ByteWriter {
public:
    // Room for `bytes` in all: the string never moves again below that size, and the room
    // is taken up slice by slice, so a generous bound costs only address space.
    void reserve(std::size_t bytes) { data_.reserve(bytes); }
    void u8(std::uint8_t value) { *room(1) = static_cast<char>(value); }
    void u16(std::uint16_t value) {
        char* out = room(2);
        out[0] = static_cast<char>(value & 0xFF);
        out[1] = static_cast<char>(value >> 8);
    }
    void i16(std::int16_t value) { u16(static_cast<std::uint16_t>(value)); }
    void u32(std::uint32_t value) {
        char* out = room(4);
        out[0] = static_cast<char>(value & 0xFF);
        out[1] = static_cast<char>((value >> 8) & 0xFF);
        out[2] = static_cast<char>((value >> 16) & 0xFF);
        out[3] = static_cast<char>(value >> 24);
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void fill(std::size_t count, std::uint8_t value) {
        if (count > 0) std::memset(room(count), value, count);
    }
    void text(std::string_view bytes) {
        if (!bytes.empty()) std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
    }
    // Overwrite bytes already written (a count known only at the end).
    void patchU16(std::size_t offset, std::uint16_t value) {
        data_[offset] = static_cast<char>(value & 0xFF);
        data_[offset + 1] = static_cast<char>(value >> 8);
    }
    void patchI32(std::size_t offset, std::int32_t value) {
        const auto raw = static_cast<std::uint32_t>(value);
        for (std::size_t i = 0; i < 4; ++i) data_[offset + i] = static_cast<char>((raw >> (8 * i)) & 0xFF);
    }
    std::size_t size() const { return size_; }
    std::string_view bytes() const { return {data_.data(), size_}; }
    std::string take() {
        data_.resize(size_);
        size_ = 0;
        return std::move(data_);
    }

private:
    // The place for the next `count` bytes, counted as written.
    char* room(std::size_t count) {
        if (data_.size() - size_ < count) grow(count);
        char* out = data_.data() + size_;
        size_ += count;
        return out;
    }

    void grow(std::size_t count) {
        constexpr std::size_t Slice = 64 * 1024;
        const std::size_t needed = size_ + count;
        if (needed <= data_.capacity()) {
            // Within the reserved room: resizing zero-fills, so step a slice at a time.
            data_.resize(std::min(data_.capacity(), needed + Slice));
            return;
        }
        data_.resize(std::max(2 * data_.size(), size_ + std::max<std::size_t>(count, 256)));
    }

    std::string data_; // written bytes, then room for more
    std::size_t size_ = 0;
};

} // namespace korva
