// korva_import_read FILE: reads a DXF (without chaining) or SVG file the way an import does
// and prints how many elements it gave, so that whole-process times can be set beside other
// readers' command-line tools.

#include "formats/DxfImport.h"
#include "formats/SvgReader.h"
#include "storage/FileIO.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: korva_import_read FILE.dxf|FILE.svg\n");
        return 2;
    }
    const std::string path = argv[1];
    const std::optional<std::string> bytes = korva::readFileBytes(path);
    if (!bytes) return 1;
    std::size_t count = 0;
    if (path.size() > 4 && path.substr(path.size() - 4) == ".svg") {
        count = korva::readSvg(*bytes, korva::ReadRequest{}).elements.size();
    } else {
        const korva::DxfDrawing drawing = korva::readDxfDrawing(*bytes, korva::ReadRequest{});
        if (drawing.error) return 1;
        count = drawing.entities.elements.size();
    }
    std::printf("%zu elements\n", count);
    return 0;
}
