/*
 * Turns a RecoveryCopy into bytes and back. encodeRecoveryCopy writes a magic word, the version,
 * the copy's header and settings, then each entry of the element list behind a tag byte, and ends
 * with an FNV-1a checksum of everything before it. readRecoveryCopy checks the magic word and the
 * checksum first, then reads the same fields in the same order, checking each count against the
 * bytes left before it sizes anything. The Writer and Reader wrappers add 64-bit integers, doubles
 * and length-prefixed text to ByteWriter and ByteReader, so the two sides must change together.
 * readRecoveryFile hands the decoded pattern to the format table.
 */
#include "formats/RecoveryFile.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/Placement.h"
#include "model/History.h"

#include <cstring>

namespace korva {

namespace {

constexpr std::string_view Magic = "KORVAREC";
// Version 2 adds where each vertex of a drop was, which an Undo of the drop puts it back to.
constexpr std::uint32_t Version = 2;
// The tag byte in front of each entry tells readRecoveryCopy whether readElement or readHistory
// reads the rest; any other tag refuses the copy.
constexpr std::uint8_t ElementTag = 0;
constexpr std::uint8_t HistoryTag = 1;
// The fewest bytes an entry takes (a history record naming no element), so that a count in
// the file is checked against what is left before anything is made from it.
constexpr std::size_t MinimumEntryBytes = 1 + 1 + 4 + 8 + 16 + 4;

// FNV-1a over the copy: enough to tell a copy cut short or damaged on the disk from a whole
// one; nobody forges recovery copies.
std::uint64_t checksum(std::string_view bytes) {
    // The 64-bit FNV offset basis; each byte is XORed in and then multiplied by the 64-bit FNV
    // prime, wrapping modulo 2^64.
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Adds to ByteWriter the wider values the copy needs; each method has its twin in Reader, and the
// two must stay in step field for field.
class Writer {
  public:
    void u8(std::uint8_t v) { out.u8(v); }
    void i16(std::int16_t v) { out.i16(v); }
    void i32(std::int32_t v) { out.i32(v); }
    void u32(std::uint32_t v) { out.u32(v); }
    // A 64-bit value goes out as two 32-bit words, low word first; Reader::u64 joins them back in
    // that order.
    void u64(std::uint64_t v) {
        out.u32(static_cast<std::uint32_t>(v & 0xFFFFFFFFu));
        out.u32(static_cast<std::uint32_t>(v >> 32));
    }
    // The double's bit pattern is stored unchanged, so NaN, infinities and negative zero come back
    // exactly as written.
    void f64(double v) {
        std::uint64_t raw = 0;
        std::memcpy(&raw, &v, sizeof raw);
        u64(raw);
    }
    // Text is a 64-bit byte count followed by the bytes, with no terminator.
    void text(const std::string& s) {
        u64(s.size());
        out.text(s);
    }
    ByteWriter out;
};

class Reader {
  public:
    explicit Reader(std::string_view bytes) : in(bytes) {}
    bool u8(std::uint8_t& v) { return in.u8(v); }
    bool i16(std::int16_t& v) { return in.i16(v); }
    bool i32(std::int32_t& v) { return in.i32(v); }
    bool u32(std::uint32_t& v) { return in.u32(v); }
    bool u64(std::uint64_t& v) {
        std::uint32_t low = 0, high = 0;
        if (!in.u32(low) || !in.u32(high)) return false;
        v = low | (std::uint64_t(high) << 32);
        return true;
    }
    bool f64(double& v) {
        std::uint64_t raw = 0;
        if (!u64(raw)) return false;
        std::memcpy(&v, &raw, sizeof v);
        return true;
    }
    bool text(std::string& s) {
        std::uint64_t size = 0;
        std::string_view bytes;
        // The stored length is compared with the bytes left before it is narrowed to size_t, so a
        // damaged length refuses the copy instead of wrapping on a 32-bit size_t.
        if (!u64(size) || size > in.remaining() || !in.bytes(bytes, static_cast<std::size_t>(size))) return false;
        s = std::string(bytes);
        return true;
    }
    std::size_t remaining() const { return in.remaining(); }
    ByteReader in;
};

// The field order here is the file format: readSettings reads exactly this sequence. The grid
// system is one byte, 1 for metric and 0 otherwise.
void writeSettings(Writer& w, const PatternSettings& s) {
    w.i32(s.machineType);
    w.u8(s.grid == GridSystem::Metric ? 1 : 0);
    w.i32(s.mainGridStep);
    w.u8(s.precisionSetting);
    w.i32(s.dataWidth);
    w.text(s.rows.frontRow);
    w.text(s.rows.middleRow);
    w.text(s.rows.backRow);
    w.i16(s.rows.frontMiddleDistance);
    w.i16(s.rows.middleBackDistance);
    w.i32(s.rows.needleSpacing);
    w.f64(s.rows.leftRightDistance);
    w.f64(s.fillDensity);
    w.f64(s.fillStitchStep);
}

// Fails on any short read and on values a window never holds: an unknown machine type, a grid byte
// above 1, or a data width other than Small or Big.
bool readSettings(Reader& r, PatternSettings& s) {
    std::uint8_t grid = 0;
    if (!r.i32(s.machineType) || !r.u8(grid) || !r.i32(s.mainGridStep) || !r.u8(s.precisionSetting) ||
        !r.i32(s.dataWidth) || !r.text(s.rows.frontRow) || !r.text(s.rows.middleRow) || !r.text(s.rows.backRow) ||
        !r.i16(s.rows.frontMiddleDistance) || !r.i16(s.rows.middleBackDistance) || !r.i32(s.rows.needleSpacing) ||
        !r.f64(s.rows.leftRightDistance) || !r.f64(s.fillDensity) || !r.f64(s.fillStitchStep))
        return false;
    // A window is only ever in one of these; anything else is not a copy we wrote.
    const bool knownMachine = s.machineType == MachineType::MultiNeedle || s.machineType == MachineType::SingleHead ||
                              s.machineType == MachineType::RotatingHead;
    if (!knownMachine || grid > 1 || (s.dataWidth != DataWidth::Small && s.dataWidth != DataWidth::Big)) return false;
    s.grid = grid ? GridSystem::Metric : GridSystem::English;
    return true;
}

// The kinds an element entry and a history entry may have: any other code is not ours.
bool knownElementKind(std::uint8_t code) { return layoutOf(static_cast<ElementKind>(code)) != ElementLayout::History; }
// Only the kinds isUndoableRecord accepts may appear as history entries.
bool knownHistoryKind(std::uint8_t code) {
    const auto kind = static_cast<ElementKind>(code);
    return isUndoableRecord(kind);
}

// The points follow with no count, so readElement reads back as many as a freshly made element
// holds; fill kinds add their fill data after the points.
void writeElement(Writer& w, const PatternElement& e) {
    w.u8(ElementTag);
    w.u8(static_cast<std::uint8_t>(e.kind));
    w.u8(e.penStyle);
    w.i16(e.penWidth);
    w.i32(e.state);
    w.i32(e.id);
    w.u32(e.colour);
    for (const Point& p : e.points) {
        w.i32(p.x);
        w.i32(p.y);
    }
    if (!isFill(e.kind)) return;
    const FillData& fill = e.fill();
    w.f64(fill.density);
    w.f64(fill.stitchStep);
    w.i32(fill.pointCount);
    for (std::int32_t v : fill.boundaryA) w.i32(v);
    for (std::int32_t v : fill.boundaryB) w.i32(v);
}

// Called after the tag byte has been read. The element is appended only when every field read
// back; on failure nothing is added and the caller refuses the whole copy.
bool readElement(Reader& r, ElementList& elements) {
    std::uint8_t kind = 0;
    PatternElement e;
    if (!r.u8(kind) || !knownElementKind(kind)) return false;
    e.kind = static_cast<ElementKind>(kind);
    if (!r.u8(e.penStyle) || !r.i16(e.penWidth) || !r.i32(e.state) || !r.i32(e.id) || !r.u32(e.colour)) return false;
    for (Point& p : e.points) {
        if (!r.i32(p.x) || !r.i32(p.y)) return false;
    }
    if (isFill(e.kind)) {
        FillData& fill = e.fill();
        if (!r.f64(fill.density) || !r.f64(fill.stitchStep) || !r.i32(fill.pointCount)) return false;
        for (std::int32_t& v : fill.boundaryA) {
            if (!r.i32(v)) return false;
        }
        for (std::int32_t& v : fill.boundaryB) {
            if (!r.i32(v)) return false;
        }
    }
    elements.push_back(std::move(e));
    return true;
}

// The fixed fields come first, then the id list and the moved-vertex list, each led by a 32-bit
// count.
void writeHistory(Writer& w, const HistoryRecord& h) {
    w.u8(HistoryTag);
    w.u8(static_cast<std::uint8_t>(h.kind));
    w.i32(h.active);
    w.f64(h.angle);
    for (std::int32_t v : h.values) w.i32(v);
    w.u32(static_cast<std::uint32_t>(h.ids.size()));
    for (std::int32_t id : h.ids) w.i32(id);
    w.u32(static_cast<std::uint32_t>(h.movedFrom.size()));
    for (const HistoryRecord::MovedFrom& moved : h.movedFrom) {
        w.u8(moved.vertex);
        w.i32(moved.at.x);
        w.i32(moved.at.y);
    }
}

// For a version 1 copy the moved-vertex list is absent and movedFrom stays empty.
bool readHistory(Reader& r, ElementList& elements, std::uint32_t version) {
    std::uint8_t kind = 0;
    HistoryRecord h;
    std::uint32_t count = 0;
    if (!r.u8(kind) || !knownHistoryKind(kind)) return false;
    h.kind = static_cast<ElementKind>(kind);
    if (!r.i32(h.active) || !r.f64(h.angle)) return false;
    for (std::int32_t& v : h.values) {
        if (!r.i32(v)) return false;
    }
    // Each id takes four bytes, so once the count passes this check the id reads below cannot run
    // out of data.
    if (!r.u32(count) || count > r.remaining() / 4) return false;
    h.ids.resize(count);
    for (std::int32_t& id : h.ids) r.i32(id);
    // A first-version copy does not say where a drop's vertices were: its Undo moves nothing.
    if (version >= 2) {
        // Each moved vertex takes nine bytes (one vertex byte and two int32); a vertex index above
        // 2 refuses the entry.
        if (!r.u32(count) || count > r.remaining() / 9) return false;
        h.movedFrom.resize(count);
        for (HistoryRecord::MovedFrom& moved : h.movedFrom)
            if (!r.u8(moved.vertex) || moved.vertex > 2 || !r.i32(moved.at.x) || !r.i32(moved.at.y)) return false;
    }
    elements.emplace_back(std::move(h));
    return true;
}

// Builds a refused read: the error is set and the copy stays default-constructed.
RecoveryRead damaged(std::string detail) {
    RecoveryRead read;
    read.error = FormatError{FormatErrorCode::Damaged, std::move(detail)};
    return read;
}

} // namespace

// Writes the fields in the order readRecoveryCopy expects; takenAt is stored through uint64 and
// cast back to int64 on reading.
std::string encodeRecoveryCopy(const RecoveryCopy& copy) {
    Writer w;
    w.out.text(Magic);
    w.u32(Version);
    w.u64(static_cast<std::uint64_t>(copy.takenAt));
    w.u8(copy.newPattern ? 1 : 0);
    w.u8(copy.undoPending ? 1 : 0);
    w.text(copy.filePath);
    writeSettings(w, copy.settings);
    w.i32(copy.elementCounter);
    w.u64(copy.elements.size());
    for (const Entry& entry : copy.elements) {
        if (const HistoryRecord* history = asHistory(entry))
            writeHistory(w, *history);
        else
            writeElement(w, *asElement(entry));
    }
    // The checksum covers every byte written so far, magic word included, and is appended last;
    // the reader recomputes it over all but the final eight bytes.
    w.u64(checksum(w.out.bytes()));
    return w.out.take();
}

RecoveryRead readRecoveryCopy(std::string_view bytes) {
    if (bytes.size() < Magic.size() || bytes.substr(0, Magic.size()) != Magic)
        return damaged("not a recovery copy");
    // Eight magic bytes, four version bytes and the eight-byte checksum: anything shorter cannot
    // hold a checksum to check.
    if (bytes.size() < Magic.size() + 4 + 8) return damaged("the recovery copy is cut short");
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    Reader tail(bytes.substr(body.size()));
    std::uint64_t stored = 0;
    // The tail is exactly eight bytes long, so this read always succeeds.
    tail.u64(stored);
    if (stored != checksum(body)) return damaged("the recovery copy is damaged or cut short (checksum)");

    Reader r(body);
    r.in.skip(Magic.size());
    std::uint32_t version = 0;
    // The body holds at least the magic word and four more bytes, so this read succeeds; version 1
    // and the current version are both accepted.
    r.u32(version);
    if (version != 1 && version != Version) return damaged("recovery copy of another version (" + std::to_string(version) + ")");
    RecoveryRead read;
    RecoveryCopy& copy = read.copy;
    std::uint64_t takenAt = 0, count = 0;
    std::uint8_t newPattern = 0, undoPending = 0;
    if (!r.u64(takenAt) || !r.u8(newPattern) || !r.u8(undoPending) || !r.text(copy.filePath) ||
        !readSettings(r, copy.settings) || !r.i32(copy.elementCounter) || !r.u64(count))
        return damaged("the recovery copy's header is damaged");
    // MinimumEntryBytes comes to 34, so a count of 100 needs at least 3400 bytes left; a larger
    // count is refused before any entry is read or stored.
    if (count > r.remaining() / MinimumEntryBytes) return damaged("the recovery copy counts more entries than it holds");
    copy.takenAt = static_cast<std::int64_t>(takenAt);
    copy.newPattern = newPattern != 0;
    copy.undoPending = undoPending != 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        // The tag decides which reader takes the entry; version is passed on so that readHistory
        // knows whether moved vertices follow.
        std::uint8_t tag = 0;
        const bool entryRead = r.u8(tag) && (tag == ElementTag   ? readElement(r, copy.elements)
                                             : tag == HistoryTag ? readHistory(r, copy.elements, version)
                                                                 : false);
        if (!entryRead) return damaged("entry " + std::to_string(i + 1) + " of the recovery copy is damaged");
    }
    // Every byte between the header and the checksum must belong to an entry.
    if (r.remaining() != 0) return damaged("the recovery copy has bytes after its last entry");
    return read;
}

LoadResult readRecoveryFile(std::string_view bytes, const ReadRequest& request) {
    RecoveryRead read = readRecoveryCopy(bytes);
    if (!read.ok()) return LoadResult::refused(read.error->code, read.error->detail, request.settings);
    LoadResult loaded;
    loaded.settings = read.copy.settings;
    loaded.elementCounter = read.copy.elementCounter;
    // pathEnd runs on the list before the next line moves it into the result; in the other order
    // it would see an emptied list.
    loaded.currentPoint = pathEnd(read.copy.elements);
    loaded.elements = std::move(read.copy.elements);
    return loaded;
}

} // namespace korva
