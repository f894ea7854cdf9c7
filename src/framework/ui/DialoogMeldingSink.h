#pragma once
// The message sink of the program: every ToonMelding and ErrorMessage becomes a message box. A
// message from a worker thread is shown by the user-interface thread while the worker waits.
//
// Tests never block on a box: BeantwoordVolgende queues the answer of the next message, and
// with automatischBeantwoorden every message without a queued answer gets its default. The box
// is still built and shown, then its button is clicked, so the real path runs.

#include "foundation/Melding.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace vaxito {

class DialoogMeldingSink final : public MeldingSink {
public:
    int Toon(const std::string& tekst, MeldingSoort soort, unsigned knoppen,
             int helpContext) override;

    // Test hooks.
    void BeantwoordVolgende(int antwoord);
    bool automatischBeantwoorden = false;
    std::vector<std::string> GetoondeTeksten() const; // Windows-1252, as passed in
    void WisGetoond();

private:
    int ToonInDezeDraad(const std::string& tekst, MeldingSoort soort, unsigned knoppen);

    mutable std::mutex slot_;
    std::deque<int> antwoorden_;
    std::vector<std::string> getoond_;
};

} // namespace vaxito
