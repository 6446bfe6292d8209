// The reader of recovery copies on hostile bytes: a copy the editor finds at start may be
// cut short or damaged on the disk. What it accepts it writes again and reads back the same.

#include "FuzzSupport.h"
#include "formats/RecoveryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korva;
    const RecoveryRead first = readRecoveryCopy(fuzz::bytesOf(data, size));
    if (!first.ok()) {
        if (!first.copy.elements.empty()) fuzz::broken("a refused copy loads nothing");
        return 0;
    }
    const std::string written = encodeRecoveryCopy(first.copy);
    const RecoveryRead again = readRecoveryCopy(written);
    if (!again.ok()) fuzz::broken("a copy we wrote reads back");
    if (encodeRecoveryCopy(again.copy) != written) fuzz::broken("a copy comes back as it was written");
    return 0;
}
