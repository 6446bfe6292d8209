#include "cli/Cli.h"

#include <iostream>

int main(int argc, char** argv) { return korva::runCli(argc, argv, std::cout, std::cerr); }
