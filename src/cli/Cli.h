#pragma once
// korva-cli: dump, convert and inspect pattern files from the command line.

#include "cli/Render.h"

#include <functional>
#include <ostream>

namespace korva {

// How `render` is carried out. korva-cli itself loads no Qt, so that dump, info and convert
// start at once; it hands render to its painting companion, which runs the same command
// line with the painting code linked in. Empty: this build cannot render.
using RenderCommand = std::function<int(const RenderOptions& options, std::ostream& err)>;

int runCli(int argc, char** argv, std::ostream& out, std::ostream& err, const RenderCommand& render = {});

} // namespace korva
