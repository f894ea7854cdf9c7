#pragma once
// The ordered list of ICP lines of one ICP period.
//
// The lines lie side by side in one block of memory. A copy of the list shares that block until
// either side changes a line: the first change gives the changing list a block of its own (copy on
// write). Copying a declaration is therefore cheap whatever its size, which lets the main window
// save a snapshot while the user goes on typing; a block that another list still reads is never
// written.
//
// Addresses of lines are valid until the list next changes: adding, removing or reordering lines
// moves them, and so does the first change after the list was copied. Callers that must find a
// line again keep its position, not its address.
//
// Sharing is safe between threads in one direction: a copy handed to another thread may be read
// there while this thread goes on changing (and so un-sharing) its own list.

#include "model/IcpRegel.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace vaxito {

class TICPData {
public:
    TICPData() = default;
    TICPData(const TICPData& ander) = default;
    TICPData& operator=(const TICPData& ander) = default;
    TICPData(TICPData&&) noexcept = default;
    TICPData& operator=(TICPData&&) noexcept = default;

    std::size_t Count() const { return blok_ ? blok_->aantal : 0; }
    // The i-th line, counting from 1; out of range throws std::out_of_range.
    IcpRegel& Regel(std::size_t i);
    const IcpRegel& Regel(std::size_t i) const;

    // Appends a zeroed line whose RegelNr is the count before adding.
    IcpRegel& NieuweRegel();
    // Appends a copy of a stored record as it is.
    IcpRegel& VoegKopieToe(const IcpRegel& regel);
    // Appends a line whose bytes the caller fills completely (the file reader); nothing is
    // cleared first.
    IcpRegel& NieuweOngevuldeRegel();
    // Drops the last line (the reader's record that turned out not to be a line).
    void VerwijderLaatste();
    // Makes room for n lines in all, so that appending up to there moves nothing.
    void Reserveer(std::size_t n);
    // Empties the list and gives it room for capaciteit lines at plek, in memory that eigenaar
    // owns and the list keeps alive (the file reader's buffer, into which it moves each record
    // that it appends). Growing past capaciteit moves the lines to a block of the list's own.
    void GebruikGeheugen(void* plek, std::size_t capaciteit, std::shared_ptr<void> eigenaar);
    // Ends the room in that memory at the lines the list holds now: the reader calls it once a
    // list's records are read, because the bytes after them hold the next list's records. The
    // next line appended moves the lines to a block of the list's own.
    void SluitGeleendGeheugen();
    // Removes every line not in use and renumbers the rest from 1.
    void Opschonen();
    void OpschonenEnNieuw();
    // Removes the i-th line (from 1) and renumbers.
    void Verwijder(std::size_t i);
    void Voeg(std::size_t n);
    void Leeg() { blok_.reset(); }
    std::size_t AantalInGebruik() const;
    // Puts the lines in a new order: volgorde holds every position (from 1) once. Throws
    // std::invalid_argument, and changes nothing, when it does not.
    void Herschik(const std::vector<std::size_t>& volgorde);

    // Whether another list (a copy) still reads this list's lines; a change then copies them first.
    bool Gedeeld() const;

    // Changing access (begin/end of a non-const list) makes the block the list's own first.
    IcpRegel* begin();
    IcpRegel* end() { return begin() + Count(); }
    const IcpRegel* begin() const { return blok_ ? blok_->regels : nullptr; }
    const IcpRegel* end() const { return begin() + Count(); }

private:
    // One block of lines. Large blocks are mappings of their own, backed by large pages where the
    // system offers them; small ones come from the heap.
    struct Blok {
        explicit Blok(std::size_t capaciteit);
        Blok(void* plek, std::size_t capaciteit, std::shared_ptr<void> eigenaar);
        ~Blok();
        Blok(const Blok&) = delete;
        Blok& operator=(const Blok&) = delete;

        IcpRegel* regels = nullptr;
        std::size_t aantal = 0, capaciteit = 0;
        std::size_t gemapt = 0;         // the mapping's size in bytes; 0 for heap memory
        std::shared_ptr<void> eigenaar; // set when the memory is another object's
    };

    // Makes the block this list's own, with room for at least minimaal lines.
    Blok& Eigen(std::size_t minimaal);
    IcpRegel& Achteraan();
    void Hernummer();

    std::shared_ptr<Blok> blok_;
};

// A zero-filled line record.
std::unique_ptr<IcpRegel> LegeIcpRegel();

} // namespace vaxito
