#pragma once
// What the fuzz targets share: the reader input they all start from, and the one way a
// target reports a broken promise (a crash the fuzzer keeps with the input that caused it).

#include "formats/FileFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace korva::fuzz {

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The setting a reader runs in is part of what it does (units, the machine byte): a selector
// byte picks one of the six a window can be in.
inline ReadRequest requestFor(std::uint8_t selector) {
    static constexpr int types[3] = {MachineType::MultiNeedle, MachineType::SingleHead, MachineType::RotatingHead};
    ReadRequest request;
    request.settings = PatternSettings::newWindow(types[selector % 3],
                                                  (selector / 3) % 2 ? GridSystem::Metric : GridSystem::English);
    request.applyMachineByte = (selector & 0x80) != 0;
    return request;
}

[[noreturn]] inline void broken(const char* promise) {
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

// A refusal names its message; an accepted result carries no error detail to show.
inline void checkResult(const LoadResult& loaded) {
    if (!loaded.ok() && !loaded.elements.empty()) broken("a refused file loads nothing");
}

} // namespace korva::fuzz
