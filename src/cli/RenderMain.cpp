// korva-cli-render: korva-cli with the painting code, which korva-cli runs for `render`.

#include "cli/Cli.h"
#include "cli/Render.h"

#include <iostream>

int main(int argc, char** argv) {
    return korva::runCli(argc, argv, std::cout, std::cerr, &korva::renderPattern);
}
