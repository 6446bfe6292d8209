// The reader of DST stitch files, on hostile bytes, in every setting a window can read it in.

#include "FuzzSupport.h"
#include "formats/DstReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korva;
    const std::string_view bytes = fuzz::bytesOf(data, size);
    // The last byte picks the setting, so the seeds stay the files they are.
    fuzz::checkResult(readDst(bytes, fuzz::requestFor(size ? data[size - 1] : 0)));
    return 0;
}
