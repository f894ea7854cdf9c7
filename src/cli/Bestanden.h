#pragma once
// Opening and saving declarations for the commands, through the document object; names as text
// output shows them.

#include "cli/Cli.h"
#include "document/AangifteDocument.h"

#include <memory>
#include <string>
#include <string_view>

namespace vaxito::cli {

// Reads FILE (with or without its extension) without taking its lock: for commands that only
// read. nullptr after a message on standard error.
std::unique_ptr<AangifteDocument> OpenLezen(const std::string& pad, Omgeving& env);
// Reads FILE and takes its lock, for commands that change it. A file that is read-only or held by
// a running program is refused with a message; a stale lock is taken over.
std::unique_ptr<AangifteDocument> OpenSchrijven(const std::string& pad, Omgeving& env);
// Recalculates and saves the document to its own file; false after a message.
bool Bewaar(AangifteDocument& doc, Omgeving& env);
// Saves a new declaration under FILE, taking its lock; false after a message.
bool BewaarAls(AangifteDocument& doc, const std::string& pad, Omgeving& env);

// A name or path as a line of text output shows it: a line feed as \n, a carriage return as \r,
// a tab as \t, a backslash as \\ and every other control character as \xHH, so that no name
// can add or break a line of a listing. The text is UTF-8; the control characters U+0080..U+009F
// show as \u0080..\u009F.
std::string Zichtbaar(std::string_view tekst);
// Text from the file system or the core as UTF-8: kept when it is UTF-8 that fits Windows-1252,
// read as Windows-1252 otherwise.
std::string AlsUtf8(const std::string& tekst);

} // namespace vaxito::cli
