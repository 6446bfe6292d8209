#pragma once
// What the start-up dialog offers: one row per copy of an editor that is gone (the file it
// belongs to, when it was taken, how big it is), the copies that could not be read and where
// they were put, and the quilter's answer. The dialog only shows this and returns the answer.

#include "recovery/RecoveryFolder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korva {

enum class RecoveryAnswer { Restore, Discard, Later };

struct RecoveryOffer {
    struct Row {
        std::string fileName;      // the file's name, empty for a new pattern
        std::int64_t takenAt = 0;  // seconds since 1970 (UTC)
        std::uintmax_t bytes = 0;  // the copy's size
        std::size_t elements = 0;  // the live elements of its pattern
    };
    std::vector<Row> rows;
    // "<path>: <why>" for each copy set aside unread.
    std::vector<std::string> damaged;
};

RecoveryOffer offerFor(const OrphanScan& scan);

} // namespace korva
