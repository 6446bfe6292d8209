#pragma once
// korva-cli: dump, convert and inspect pattern files from the command line.

#include <ostream>

namespace korva {

int runCli(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace korva
