#pragma once
// Opening and saving declarations for the commands, through the document object.

#include "cli/Cli.h"
#include "document/AangifteDocument.h"

#include <memory>
#include <string>
#include <vector>

namespace vaxito::cli {

// Reads FILE (with or without its extension) without taking its lock: for commands that only
// read. nullptr after a message on standard error. The failed steps of the recalculation after
// reading go to standard error.
std::unique_ptr<AangifteDocument> OpenLezen(const std::string& pad, Omgeving& env);
// Reads FILE and takes its lock, for commands that change it. A file that is read-only or held by
// a running program is refused with a message; a stale lock is taken over.
std::unique_ptr<AangifteDocument> OpenSchrijven(const std::string& pad, Omgeving& env);
// Saves the document to its own file; false after a message.
bool Bewaar(AangifteDocument& doc, Omgeving& env);
// Saves a new declaration under FILE, taking its lock; false after a message.
bool BewaarAls(AangifteDocument& doc, const std::string& pad, Omgeving& env);
// Writes the failed steps of a recalculation ("Fout in ...") to standard error; answers whether
// there were any.
bool Rekenfouten(Omgeving& env, const std::vector<std::string>& fouten);

} // namespace vaxito::cli
