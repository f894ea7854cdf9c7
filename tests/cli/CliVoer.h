#pragma once
// vaxito-cli run in the test's own process: its arguments after "--today <date>", its standard
// input, and what it printed and answered.

#include "cli/Cli.h"

#include <sstream>
#include <string>
#include <vector>

namespace vaxito::test {

struct Uitvoer {
    int code;
    std::string out, err;
};

inline Uitvoer VoerCli(const std::string& vandaag, std::vector<std::string> args,
                       const std::string& invoer = "") {
    args.insert(args.begin(), {"--today", vandaag});
    std::istringstream in(invoer);
    std::ostringstream out, err;
    cli::Omgeving env{in, out, err};
    const int code = cli::Voer(args, env);
    return {code, out.str(), err.str()};
}

} // namespace vaxito::test
