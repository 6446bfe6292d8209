/*
 * Turns a scan into the dialog's data: one row per readable copy, in the scan's oldest-first
 * order, and one line per damaged copy.
 */
#include "recovery/RecoveryOffer.h"

namespace korva {

RecoveryOffer offerFor(const OrphanScan& scan) {
    RecoveryOffer offer;
    for (const OrphanScan::Found& found : scan.copies) {
        RecoveryOffer::Row row;
        // A new pattern has no file, so its row keeps an empty name.
        if (!found.copy.newPattern) row.fileName = std::filesystem::path(found.copy.filePath).filename().string();
        row.takenAt = found.copy.takenAt;
        row.bytes = found.bytes;
        for (const Entry& entry : found.copy.elements) {
            // Only entries that liveDrawable accepts are counted; hidden entries and history
            // records are not.
            if (liveDrawable(entry)) ++row.elements;
        }
        offer.rows.push_back(std::move(row));
    }
    for (const OrphanScan::SetAside& aside : scan.damaged) offer.damaged.push_back(aside.path.string() + ": " + aside.reason);
    return offer;
}

} // namespace korva
