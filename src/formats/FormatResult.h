#pragma once
// What readers and writers hand back: the loaded pattern with the settings it sets, or a
// refusal that names its message. Readers never show or print anything themselves.

#include "model/ElementList.h"
#include "model/MachineSettings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korva {

enum class FormatErrorCode {
    CannotOpen,          // the file cannot be opened (missing, a folder, unreadable)
    NotPatternFile,      // pattern file without its magic: string 2015
    DxfOpenFailed,       // the DXF reader's own "cannot open" message
    KooOpenFailed,       // the koo reader's own "cannot open" message
    Damaged,             // a record cut short or otherwise unreadable: nothing is loaded
    SmallDataOverflow,   // a coordinate does not fit 2-byte data; 4-byte data would hold it
    ValueDoesNotFit,     // a value does not fit its field in any data width
    CannotWrite,         // the target (or its temporary) could not be written or renamed
    NoWriter,            // the extension has no writer
    OutOfRange,          // an imported drawing reaches beyond the coordinates a pattern holds
    NothingImported,     // a drawing read without fault gives nothing to sew: the detail says why
    NoReader,            // the extension (its case included) names no format that is read
    TooLarge,            // an import would build more than its input's size allows
};

struct FormatError {
    FormatErrorCode code = FormatErrorCode::Damaged;
    std::string detail; // English, for korva-cli and as context under the window's message

    // The string resource the window shows for this error, 0 when the text is built in.
    int stringId() const { return code == FormatErrorCode::NotPatternFile ? 2015 : 0; }
    // The message as korva-cli prints it.
    std::string englishText() const;
};

// Reader input: the settings in force before reading and the colours new elements take.
struct ReadRequest {
    PatternSettings settings;
    ElementColours colours;
    // The pattern-file reader takes the machine type and grid system from the file only
    // when asked (a window opened on a file by the framework).
    bool applyMachineByte = false;
    // Set by a caller that owns the bytes it hands a reader: the reader calls it once it
    // reads them no more, so that they are not held through the work that follows (the
    // chaining of a DXF drawing, which a 100 MB file would otherwise wait through).
    std::function<void()> releaseBytes;
};

// One kind of thing an import left out (an entity or element kind, or a reason such as
// "on a layer that is off or frozen") and how often.
struct SkippedKind {
    std::string kind;
    std::int64_t count = 0;
    friend bool operator==(const SkippedKind&, const SkippedKind&) = default;
};

// Adds `count` to the entry for `kind`, keeping the kinds in the order first met.
void countSkipped(std::vector<SkippedKind>& skipped, std::string_view kind, std::int64_t count = 1);

// "TEXT: 3, HATCH: 1" - the one line the window and korva-cli show; empty when nothing was left out.
std::string skippedSummary(const std::vector<SkippedKind>& skipped);
// The same in a quilter's words, kinds that mean the same thing counted together:
// "text: 3, hatch fill: 1, shape on a hidden layer: 2".
std::string skippedInWords(const std::vector<SkippedKind>& skipped);

struct LoadResult;

// Refuses an import that read without fault but gives nothing to sew, saying why: what the
// drawing holds instead, or that every shape of it is smaller than one unit of the pattern
// (`vanishedShapes` of them vanished on the grid). A result with elements is left alone.
void refuseIfNothingImported(LoadResult& result, std::size_t vanishedShapes);

struct LoadResult {
    std::optional<FormatError> error; // set: the file is refused and nothing is loaded
    ElementList elements;
    PatternSettings settings; // the settings after reading
    std::int32_t elementCounter = 0;
    std::optional<Point> currentPoint; // model units; empty while no element set it
    std::optional<Point> startPoint;   // only readers that set the start marker themselves
    std::vector<SkippedKind> skipped;  // what the file holds that was not imported
    // What the quilter should know about an accepted import (a drawing read at a size it
    // does not state), in English, one sentence each.
    std::vector<std::string> notes;

    bool ok() const { return !error.has_value(); }
    static LoadResult refused(FormatErrorCode code, std::string detail, const PatternSettings& settings) {
        LoadResult result;
        result.error = FormatError{code, std::move(detail)};
        result.settings = settings;
        return result;
    }
};

} // namespace korva
