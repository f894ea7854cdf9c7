#pragma once
// Opening and saving declarations for the commands, through the document object; the other files
// that the user names on the command line; names as text output shows them.

#include "cli/Cli.h"
#include "document/AangifteDocument.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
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

// Reads a whole file that the user named as input; refuses a FIFO, device, socket or folder
// without waiting for it. false after a message on standard error.
bool LeesInvoer(const std::string& pad, std::string& inhoud, Omgeving& env);

// Writes the output file that the user named (-o UIT). Every file the commands write under a name
// from the command line goes through here:
// - it is never the declaration aangifte (when given), its backup or its lock file, however the
//   path is spelled and through whatever link;
// - /dev/stdout, /dev/stderr and /dev/fd/N are the program's own streams and are written to;
// - a character device or a FIFO gets the bytes as a stream; a FIFO that nobody reads is an
//   error, not a wait;
// - a socket, a block device or a folder is refused;
// - a regular file (or a new one) is replaced atomically and privately under the name given (a
//   link there is replaced, not written through).
// wat names the output in messages ("Het XBRL-bestand"). false after a message on standard error.
bool SchrijfUitvoer(const std::string& uit, std::string_view inhoud,
                    const std::filesystem::path& aangifte, const std::string& wat, Omgeving& env);

// A name or path as a line of text output shows it: a line feed as \n, a carriage return as \r,
// a tab as \t, a backslash as \\ and every other control character as \xHH, so that no name
// can add or break a line of a listing. The text is UTF-8; the control characters U+0080..U+009F
// show as \u0080..\u009F.
std::string Zichtbaar(std::string_view tekst);
// Text from the file system or the core as UTF-8: kept when it is UTF-8 that fits Windows-1252,
// read as Windows-1252 otherwise.
std::string AlsUtf8(const std::string& tekst);

} // namespace vaxito::cli
