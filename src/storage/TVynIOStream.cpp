#include "storage/TVynIOStream.h"

#include "foundation/AtomischBestand.h"
#include "foundation/ErrorLog.h"

#include <cstring>
#include <vector>

namespace vaxito {

void TVynIOStream::Reset() {
    data_.clear();
    pos_ = 0;
    FDataType = FDataSize = 0;
    FAtEnd = false;
}

bool TVynIOStream::WriteBlock(const void* buffer, std::int32_t size, std::int32_t tag) {
    FDataType = tag;
    FDataSize = size;
    try {
        char kop[8];
        std::memcpy(kop, &tag, 4);
        std::memcpy(kop + 4, &size, 4);
        data_.append(kop, 8);
        if (size > 0)
            data_.append(static_cast<const char*>(buffer), static_cast<std::size_t>(size));
        pos_ = data_.size();
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(e.what(), 0);
        return false;
    }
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
    std::string s(tekst);
    s.push_back('\0');
    return WriteBlock(s.data(), static_cast<std::int32_t>(s.size()), dtString);
}

bool TVynIOStream::WriteInteger(std::int32_t waarde) {
    return WriteBlock(&waarde, 4, dtInteger);
}

std::size_t TVynIOStream::Lees(void* buffer, std::size_t n) {
    const std::size_t k = std::min(n, data_.size() - pos_);
    std::memcpy(buffer, data_.data() + pos_, k);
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
            pos_ = data_.size();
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

bool TVynIOStream::LoadFromFile(const std::filesystem::path& pad, std::string& fout,
                                std::uintmax_t maxGrootte) {
    std::string bytes;
    if (!LeesBestand(pad, bytes, fout, maxGrootte)) return false;
    LoadFromBytes(std::move(bytes));
    return true;
}

void TVynIOStream::LoadFromBytes(std::string bytes) {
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
