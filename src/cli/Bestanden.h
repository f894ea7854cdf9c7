#pragma once
// Opening and saving declarations for the commands.

#include "cli/Cli.h"
#include "model/Aangifte.h"

#include <memory>
#include <string>

namespace vaxito::cli {

// Reads FILE (with or without its extension) and recalculates; nullptr after a message.
std::unique_ptr<Aangifte> Open(const std::string& pad, Omgeving& env);
// Recalculates and saves atomically; false after a message.
bool Bewaar(const std::string& pad, Aangifte& a, Omgeving& env);

} // namespace vaxito::cli
