#include "storage/TVynIOStream.h"

#include "foundation/AtomischBestand.h"
#include "foundation/ErrorLog.h"

#include <cstring>
#include <vector>

namespace vaxito {

void TVynIOStream::Reset() {
    data_.clear();
    bestand_.reset();
    pos_ = 0;
    FDataType = FDataSize = 0;
    FAtEnd = false;
}

namespace {

// An item as it is stored: tag, size, then the payload (and for a text its terminating zero),
// appended to the buffer without a copy in between.
void VoegItemToe(std::string& data, std::int32_t tag, std::int32_t size, const char* payload,
                 std::size_t lengte, bool afsluitendeNul) {
    char kop[8];
    std::memcpy(kop, &tag, 4);
    std::memcpy(kop + 4, &size, 4);
    data.append(kop, 8);
    if (lengte > 0) data.append(payload, lengte);
    if (afsluitendeNul) data.push_back('\0');
}

} // namespace

bool TVynIOStream::WriteBlock(const void* buffer, std::int32_t size, std::int32_t tag) {
    FDataType = tag;
    FDataSize = size;
    try {
        VoegItemToe(data_, tag, size, static_cast<const char*>(buffer),
                    size > 0 ? static_cast<std::size_t>(size) : 0, false);
        pos_ = data_.size();
        Uitvoeren();
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(e.what(), 0);
        return false;
    }
}

void TVynIOStream::Uitvoeren() {
    if (!sink_ || data_.size() < kDeelGrootte) return;
    // After a failed write the rest is dropped; LeegNaarUitvoer reports the failure.
    if (!sinkFout_ && !sink_->Schrijf(data_, sinkMelding_)) sinkFout_ = true;
    data_.clear();
    pos_ = 0;
}

bool TVynIOStream::LeegNaarUitvoer(std::string& fout) {
    if (!sink_) return true;
    if (!sinkFout_ && !data_.empty() && !sink_->Schrijf(data_, sinkMelding_)) sinkFout_ = true;
    data_.clear();
    pos_ = 0;
    if (sinkFout_) fout = sinkMelding_;
    return !sinkFout_;
}

bool TVynIOStream::WriteString(std::string_view tekst) {
    const auto size = static_cast<std::int32_t>(tekst.size() + 1);
    FDataType = dtString;
    FDataSize = size;
    try {
        VoegItemToe(data_, dtString, size, tekst.data(), tekst.size(), true);
        pos_ = data_.size();
        Uitvoeren();
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(e.what(), 0);
        return false;
    }
}

bool TVynIOStream::WriteInteger(std::int32_t waarde) {
    return WriteBlock(&waarde, 4, dtInteger);
}

std::size_t TVynIOStream::Lees(void* buffer, std::size_t n) {
    const std::string_view bron = Bron();
    const std::size_t k = std::min(n, bron.size() - pos_);
    // memmove: a reader may move a payload within the file's own bytes (GedeeldeBron).
    if (k > 0) std::memmove(buffer, bron.data() + pos_, k);
    pos_ += k;
    return k;
}

void TVynIOStream::Rewind() {
    FAtEnd = false;
    kopAfgebroken_ = false;
    pos_ = 0;
    ReadHeader();
}

bool TVynIOStream::ReadHeader() {
    FDataType = FDataSize = 0;
    if (FAtEnd) return false;
    std::int32_t tag = 0, size = 0;
    const std::size_t n1 = Lees(&tag, 4);
    const std::size_t n2 = n1 == 4 ? Lees(&size, 4) : 0;
    if (n1 == 4 && n2 == 4) {
        FDataType = tag;
        FDataSize = size;
        return true;
    }
    if (n1 + n2 > 0) kopAfgebroken_ = true;
    FAtEnd = true;
    return false;
}

bool TVynIOStream::ReadBlock(void* buffer) {
    bool ok = false;
    if (FDataSize > 0) {
        // A size beyond what is left is a damaged file: nothing is read past the end.
        const auto n = static_cast<std::size_t>(FDataSize);
        if (n <= Resterend()) {
            Lees(buffer, n);
            ok = true;
        } else {
            pos_ = Size();
            FAtEnd = true;
        }
    }
    ReadHeader();
    return ok;
}

bool TVynIOStream::ReadString(std::string& tekst) {
    tekst.clear();
    if (FDataType != dtString) throw EStreamError("Datatype in ReadString is geen string");
    // The buffer is only as large as what is left of the stream, whatever the header claims.
    const std::size_t n =
        FDataSize > 0 ? std::min(static_cast<std::size_t>(FDataSize), Resterend()) : 0;
    std::vector<char> buffer(n + 1, '\0');
    const bool ok = ReadBlock(buffer.data());
    if (ok) tekst.assign(buffer.data(), ::strnlen(buffer.data(), n));
    return ok;
}

bool TVynIOStream::ReadInteger(std::int32_t& waarde) {
    if (FDataType != dtInteger) throw EStreamError("Datatype in ReadInteger is geen integer");
    // An integer item is never anything but 4 bytes; another size is a damaged file.
    if (FDataSize != 4)
        throw EStreamError("Grootte opgeslagen record wijkt af van grootte in te lezen record");
    std::int32_t w = 0;
    const bool ok = ReadBlock(&w);
    if (ok) waarde = w;
    return ok;
}

bool TVynIOStream::CheckRecord(std::int32_t size, std::int32_t tag) const {
    if (FDataType != tag) return false;
    if (FDataSize != size)
        throw EStreamError("Grootte opgeslagen record wijkt af van grootte in te lezen record");
    return true;
}

std::size_t TVynIOStream::TelRecords(std::int32_t size, std::int32_t tag, std::size_t max) const {
    if (FDataType != tag || FDataSize != size || size <= 0) return 0;
    const std::string_view bron = Bron();
    const auto stap = static_cast<std::size_t>(size);
    std::size_t n = 0;
    // pos_ is at the payload of the current item; each further header follows a payload.
    for (std::size_t p = pos_; n < max && stap <= bron.size() - p;) {
        ++n;
        p += stap;
        if (bron.size() - p < 8) break;
        std::int32_t kop[2];
        std::memcpy(kop, bron.data() + p, sizeof kop);
        if (kop[0] != tag || kop[1] != size) break;
        p += 8;
    }
    return n;
}

bool TVynIOStream::LoadFromFile(const std::filesystem::path& pad, std::string& fout,
                                std::uintmax_t maxGrootte) {
    Leesbuffer bytes;
    if (!LeesBestand(pad, bytes, fout, maxGrootte)) return false;
    data_ = std::string();
    bestand_ = std::make_shared<Leesbuffer>(std::move(bytes));
    pos_ = 0;
    FAtEnd = false;
    FDataType = FDataSize = 0;
    return true;
}

void TVynIOStream::LoadFromBytes(std::string bytes) {
    bestand_.reset();
    data_ = std::move(bytes);
    pos_ = 0;
    FAtEnd = false;
    FDataType = FDataSize = 0;
}

bool TVynIOStream::SaveToFile(const std::filesystem::path& pad, std::string& fout,
                              const std::filesystem::path& backup) {
    SchrijfOpties opties;
    opties.backup = backup;
    return SchrijfAtomisch(pad, data_, fout, opties);
}

} // namespace vaxito
