/*
 * Builds a RecoveryCopy from a document by copying its element list, counter, undo state and
 * settings, and compares settings to decide whether a fresh copy is needed.
 */
#include "recovery/RecoverySnapshot.h"

namespace korva {

RecoveryCopy takeSnapshot(const CMyDoc& doc, const std::string& filePath, std::int64_t takenAt) {
    RecoveryCopy copy;
    copy.elements = doc.elements();
    copy.elementCounter = doc.elementCounter();
    copy.undoPending = doc.undoPending();
    copy.settings = doc.settings();
    copy.filePath = filePath;
    // An empty path is the only thing that marks a window as a never-saved pattern.
    copy.newPattern = filePath.empty();
    copy.takenAt = takenAt;
    return copy;
}

bool sameSettings(const PatternSettings& a, const PatternSettings& b) {
    // The comparison goes field by field. A field added to PatternSettings but left out here would
    // let a change to it go unwritten.
    return a.machineType == b.machineType && a.grid == b.grid && a.mainGridStep == b.mainGridStep &&
           a.precisionSetting == b.precisionSetting && a.dataWidth == b.dataWidth &&
           a.rows.frontRow == b.rows.frontRow && a.rows.middleRow == b.rows.middleRow &&
           a.rows.backRow == b.rows.backRow && a.rows.frontMiddleDistance == b.rows.frontMiddleDistance &&
           a.rows.middleBackDistance == b.rows.middleBackDistance && a.rows.needleSpacing == b.rows.needleSpacing &&
           a.rows.leftRightDistance == b.rows.leftRightDistance && a.fillDensity == b.fillDensity &&
           a.fillStitchStep == b.fillStitchStep;
}

} // namespace korva
