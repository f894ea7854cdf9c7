#include "cli/Cli.h"
#include "foundation/Systeem.h"

#include <iostream>

int main(int argc, char** argv) {
    vaxito::ZetProgrammaNaam("vaxito-cli");
    std::vector<std::string> args(argv + 1, argv + argc);
    vaxito::cli::Omgeving env{std::cin, std::cout, std::cerr};
    const int code = vaxito::cli::Voer(args, env);
    // Output that did not arrive (a full disk or device) is a failure, not a success.
    std::cout.flush();
    if (!std::cout && code == vaxito::cli::kGelukt) {
        std::cerr << "Fout bij schrijven naar standaarduitvoer\n";
        return vaxito::cli::kMislukt;
    }
    return code;
}
