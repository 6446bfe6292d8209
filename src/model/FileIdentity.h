#pragma once
// The file a pattern is bound to. Unbound (hasFile 0, empty strings) until an Open, a load
// by the framework or a Save As binds it.

#include <cstdint>
#include <string>

namespace korva {

struct FileIdentity {
    std::string filePath;
    std::string fileTitle;
    std::string fileName;
    std::string fileExt;
    std::int32_t hasFile = 0;
};

} // namespace korva
