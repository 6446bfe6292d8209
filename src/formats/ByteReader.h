/*
 * Keeps a view over caller-owned bytes and a read position. The memory must outlive the reader,
 * and views handed out by bytes() point into it too. Each typed read checks remaining() before it
 * touches memory and advances only on success, so a failed read leaves the position unchanged.
 * Signed reads go through the unsigned ones and reinterpret the bits.
 */
#pragma once
// Bounds-checked little-endian reading over bytes in memory. Every read reports whether
// the bytes were there; nothing ever reads past the end.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korva {

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : data_(bytes) {}

    std::size_t size() const { return data_.size(); }
    std::size_t position() const { return pos_; }
    // After a seek past the end this gives zero rather than wrapping round to a huge count.
    std::size_t remaining() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }
    bool atEnd() const { return pos_ >= data_.size(); }
    // Seeking past the end is allowed, as on a file; reads there fail.
    void seek(std::size_t position) { pos_ = position; }
    // A skip beyond the end stops at the end: with 10 bytes at position 8, skip(5) leaves the
    // position at 10.
    void skip(std::size_t count) { pos_ = count > remaining() ? data_.size() : pos_ + count; }

    bool u8(std::uint8_t& value) {
        if (remaining() < 1) return false;
        value = byteAt(pos_++);
        return true;
    }
    bool u16(std::uint16_t& value) {
        if (remaining() < 2) return false;
        // The low byte comes first: the bytes 0x34 then 0x12 give 0x1234.
        value = static_cast<std::uint16_t>(byteAt(pos_) | (byteAt(pos_ + 1) << 8));
        pos_ += 2;
        return true;
    }
    bool i16(std::int16_t& value) {
        std::uint16_t raw = 0;
        if (!u16(raw)) return false;
        // The bits are kept as they are, so 0xFFFF reads as -1.
        value = static_cast<std::int16_t>(raw);
        return true;
    }
    bool u32(std::uint32_t& value) {
        if (remaining() < 4) return false;
        value = static_cast<std::uint32_t>(byteAt(pos_)) | (static_cast<std::uint32_t>(byteAt(pos_ + 1)) << 8) |
                (static_cast<std::uint32_t>(byteAt(pos_ + 2)) << 16) |
                (static_cast<std::uint32_t>(byteAt(pos_ + 3)) << 24);
        pos_ += 4;
        return true;
    }
    bool i32(std::int32_t& value) {
        std::uint32_t raw = 0;
        if (!u32(raw)) return false;
        value = static_cast<std::int32_t>(raw);
        return true;
    }
    bool bytes(std::string_view& out, std::size_t count) {
        if (remaining() < count) return false;
        // The result is a view into the same bytes, not a copy.
        out = data_.substr(pos_, count);
        pos_ += count;
        return true;
    }

private:
    std::uint8_t byteAt(std::size_t index) const { return static_cast<std::uint8_t>(data_[index]); }
    std::string_view data_;
    std::size_t pos_ = 0;
};

} // namespace korva
