#pragma once
// korva-cli render: a pattern as a window of a given size, zoom and scroll position shows it:
// the file read and placed as the window reads and places it, then painted offscreen by the
// painter the window uses. No pattern window is made.

#include <optional>
#include <ostream>
#include <string>

namespace korva {

struct RenderOptions {
    std::string file;
    std::string output;
    int machine = 1;
    bool metric = false;
    int width = 1200;
    int height = 800;
    float zoom = 1.0f;
    std::optional<std::pair<int, int>> scroll;
    bool placeAsOpened = false; // false: as a file opened from the command line or recent list
};

// Exit status: 0 written, 1 the file could not be read or the picture not written.
int renderPattern(const RenderOptions& options, std::ostream& err);

} // namespace korva
