#include "cli/Cli.h"

namespace korva {

int runCli(int, char**, std::ostream& out, std::ostream&) {
    out << "usage: korva-cli dump|convert|info ...\n";
    return 2;
}

} // namespace korva
