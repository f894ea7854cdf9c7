#pragma once
// The in-memory byte stream through which declaration files are written and read: a sequence of
// tagged, length-prefixed items (tag and size as little-endian 32-bit integers, then the payload).
// Tag 1 is a text (its characters and a terminating zero), tag 3 a 32-bit integer; other tags are
// fixed-size records chosen by the document.

#include "foundation/AtomischBestand.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vaxito {

// A tag or size mismatch while reading; the document reader prefixes its own section message.
class EStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TVynIOStream {
public:
    static constexpr std::int32_t dtString = 1;
    static constexpr std::int32_t dtInteger = 3;

    virtual ~TVynIOStream() = default;

    // Writing.
    void Reset();
    bool WriteBlock(const void* buffer, std::int32_t size, std::int32_t tag);
    bool WriteString(std::string_view tekst);
    bool WriteInteger(std::int32_t waarde);

    // Reading, with a one-item look-ahead.
    void Rewind();
    bool ReadHeader();
    bool ReadBlock(void* buffer);
    bool ReadString(std::string& tekst);
    template <typename T> bool ReadShort(T& doel) {
        std::string t;
        const bool ok = ReadString(t);
        doel = t;
        return ok;
    }
    bool ReadInteger(std::int32_t& waarde);
    bool CheckRecord(std::int32_t size, std::int32_t tag) const;
    // How many items of this tag and size follow one another from the current one on, counting
    // at most max: a size hint for the reader, which still checks every item as it reads it.
    std::size_t TelRecords(std::int32_t size, std::int32_t tag, std::size_t max) const;

    // The whole document.
    virtual bool PutDataToStream() = 0;
    virtual bool GetDataFromStream() = 0;

    // While a sink is attached, written items go on to it whenever a part of kDeelGrootte bytes
    // is full, from one buffer that is reused; a large declaration is then never held in memory
    // as a whole. LeegNaarUitvoer passes on the rest and reports the first write error.
    static constexpr std::size_t kDeelGrootte = 1u << 20;
    void KoppelUitvoer(AtomischeSchrijver* sink) {
        sink_ = sink;
        if (sink_) data_.reserve(2 * kDeelGrootte);
    }
    bool LeegNaarUitvoer(std::string& fout);

    // Whole-file transfer. Saving is atomic; backup names a file that keeps the replaced one.
    // A file larger than maxGrootte is refused before it is read.
    bool LoadFromFile(const std::filesystem::path& pad, std::string& fout,
                      std::uintmax_t maxGrootte = UINTMAX_MAX);
    bool SaveToFile(const std::filesystem::path& pad, std::string& fout,
                    const std::filesystem::path& backup = {});
    void LoadFromBytes(std::string bytes);

    // The bytes written (or given to LoadFromBytes).
    const std::string& Bytes() const { return data_; }
    std::size_t Position() const { return pos_; }
    std::size_t Size() const { return Bron().size(); }
    std::size_t Resterend() const { return Bron().size() - pos_; }
    // The bytes of a file loaded by LoadFromFile, for a reader that keeps parts of them in place
    // instead of copying them: their owner (null for other bytes), and where the payload of the
    // current item lies. ReadBlock may move a payload to a lower address within the same bytes,
    // as long as it does not reach an item not read yet.
    std::shared_ptr<void> GedeeldeBron() const { return bestand_; }
    char* HuidigePayload() { return bestand_ ? bestand_->data() + pos_ : nullptr; }
    // True when the stream ended inside an item header.
    bool KopAfgebroken() const { return kopAfgebroken_; }

    std::int32_t FDataSize = 0;
    std::int32_t FDataType = 0;
    bool FAtEnd = false;

private:
    std::size_t Lees(void* buffer, std::size_t n);
    void Uitvoeren();
    // What the read functions read: a file loaded by LoadFromFile, else the bytes of data_.
    std::string_view Bron() const {
        return bestand_ && !bestand_->empty() ? bestand_->view() : std::string_view(data_);
    }

    std::string data_;
    // Shared, so that a reader may keep parts of a file's bytes in place (GedeeldeBron).
    std::shared_ptr<Leesbuffer> bestand_;
    std::size_t pos_ = 0;
    bool kopAfgebroken_ = false;
    AtomischeSchrijver* sink_ = nullptr;
    bool sinkFout_ = false;
    std::string sinkMelding_;
};

} // namespace vaxito
