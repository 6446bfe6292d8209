// The DXF import of the format table (group-code pairs, blocks, then chaining) and the
// fixed R12 layout rule it keeps to (the tests' oracle), on hostile bytes.

#include "FuzzSupport.h"
#include "formats/DxfImport.h"
#include "oracles/FixedLayoutDxfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korva;
    const std::string_view bytes = fuzz::bytesOf(data, size);
    const ReadRequest request = fuzz::requestFor(size ? data[size - 1] : 0);
    fuzz::checkResult(readDxf(bytes, request));
    const DxfEntities entities = readFixedLayoutDxf(bytes, request.colours);
    if (entities.elements.size() != static_cast<std::size_t>(entities.elementCounter))
        fuzz::broken("the R12 rule numbers its elements 1, 2, 3 ...");
    return 0;
}
