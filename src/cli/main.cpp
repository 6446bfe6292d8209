#include "cli/Cli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include <unistd.h>

namespace {

// The folder this program was started from: the painting companion sits beside it, and is
// looked for nowhere else (not in the working folder, not on the search path).
std::string ownFolder(const char* argv0) {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length > 0 && static_cast<std::size_t>(length) < path.size())
        path.resize(static_cast<std::size_t>(length));
    else
        path = argv0 != nullptr ? argv0 : "";
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

} // namespace

int main(int argc, char** argv) {
    // render paints with the editor's code, which needs Qt; the companion program runs the
    // same command line with it, in place of this process, so exit status and output are its.
    const korva::RenderCommand render = [argv](const korva::RenderOptions&, std::ostream& err) {
        const std::string companion = ownFolder(argv[0]) + "/korva-cli-render";
        if (access(companion.c_str(), X_OK) != 0) {
            err << "korva-cli: this build has no render command\n";
            return 2;
        }
        std::cout.flush();
        std::cerr.flush();
        execv(companion.c_str(), argv);
        err << "korva-cli: cannot start " << companion << ": " << std::strerror(errno) << "\n";
        return 1;
    };
    return korva::runCli(argc, argv, std::cout, std::cerr, render);
}
