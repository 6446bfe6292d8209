#pragma once
// Multi-needle machines sew the next copy of a pattern from the column its path started in,
// so a path that ends beside that column would set every later copy askew. Before a machine
// file (.qui, .pmd, the NC set) is written, a path that ends 5 units or more beside its start
// column is brought onto it. Drawings exported for other programs are written as the window
// shows them and never pass through here.

#include "formats/FileFormat.h"
#include "model/CMyDoc.h"

#include <optional>

namespace korva {

struct EndColumnAlignment {
    enum class Kind {
        // The last element was a line or step: its end went onto the column.
        EndMoved,
        // The last element was a curve. Moving its end with its through point fixed would
        // stitch a different curve, so it keeps its shape and a line from its end to the
        // column was appended, which an Undo takes back like any drawn line.
        LineAppended,
    };
    Kind kind = Kind::EndMoved;
    Point from{}; // where the path ended, model units
    Point to{};   // where it ends now, on the start column
    std::int32_t appendedId = 0;
    bool wasModified = false;
};

// Aligns the end of `doc`'s path before `format` writes it, when `format` writes a machine
// file and the path needs it; nothing (and nothing changed) otherwise. An appended line takes
// `lineColour`.
std::optional<EndColumnAlignment> alignEndColumnFor(const FileFormat& format, CMyDoc& doc, Colour lineColour);

// Puts the pattern back as it was before the alignment (the write failed, or wrote something
// other than the pattern).
void takeBackEndColumn(CMyDoc& doc, const EndColumnAlignment& alignment);

} // namespace korva
