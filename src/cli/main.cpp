#include "cli/Cli.h"
#include "foundation/Systeem.h"

#include <iostream>

int main(int argc, char** argv) {
    vaxito::ZetProgrammaNaam("vaxito-cli");
    std::vector<std::string> args(argv + 1, argv + argc);
    vaxito::cli::Omgeving env{std::cin, std::cout, std::cerr};
    return vaxito::cli::Voer(args, env);
}
