/*
 * Converts the parameters and the seed colony to and from 17 fixed-size records. Loading goes
 * through decodeParameters, which asks a callback for each record, so an open file and a byte
 * string share one record order; encodeParameters walks the same order the other way. Both pass
 * each record through a ParamRecord buffer, whose unassigned fields keep their last contents, so a
 * load affects the bytes of a later save. Bytes past the last record are not interpreted, only
 * copied along from the open file.
 */
#include "store/param_file.hpp"

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "io/file_error.hpp"
#include "io/replacing_file.hpp"
#include "model/parameter_names.hpp"

namespace selva {

namespace {

using RecordBytes = std::array<unsigned char, paramRecordSize>;

// Records count from 1: record 1 starts at byte 0, record 17 at 16 * 24 = 384.
off_t recordOffset(int n) {
    return static_cast<off_t>(n - 1) * static_cast<off_t>(paramRecordSize);
}

// Shifts and masks fix the byte order whatever the machine's own. -2 becomes 0xFFFE and is stored
// as FE FF.
void put16(unsigned char* at, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    at[0] = static_cast<unsigned char>(bits & 0xFF);
    at[1] = static_cast<unsigned char>(bits >> 8);
}

std::int16_t get16(const unsigned char* at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
}

RecordBytes encodeRecord(const ParamRecord& record) {
    RecordBytes bytes{};
    put16(bytes.data(), record.first);
    put16(bytes.data() + 2, record.second);
    // The name fills the record's other 20 bytes as it stands, without a terminator, so a name may
    // use its full length.
    std::memcpy(bytes.data() + 4, record.name.data(), record.name.size());
    return bytes;
}

ParamRecord decodeRecord(const RecordBytes& bytes) {
    ParamRecord record;
    record.first = get16(bytes.data());
    record.second = get16(bytes.data() + 2);
    std::memcpy(record.name.data(), bytes.data() + 4, record.name.size());
    return record;
}

// Reads record n whole into the buffer; bytes beyond the end of the file read as zero.
void readRecord(ParameterFile& file, int n) {
    // The zeros here are what a short file's missing bytes read as.
    RecordBytes bytes{};
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A read may return less than asked, so the loop goes on until the record is full or
        // nothing more comes. In a file of 400 bytes, record 17 gets 16 bytes from offset 384,
        // then 0, and its last 8 stay zero.
        const std::size_t got =
            file.file.readAt(reinterpret_cast<char*>(bytes.data()) + done, bytes.size() - done,
                             recordOffset(n) + static_cast<off_t>(done));
        if (got == 0) {
            break;
        }
        done += got;
    }
    file.buffer = decodeRecord(bytes);
}

void appendRecord(const ParamRecord& record, std::string& bytes) {
    const RecordBytes encoded = encodeRecord(record);
    bytes.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
}

// Whatever from holds past offset, however large, a chunk at a time.
template <class Take>
void eachChunkFrom(const File& from, off_t offset, Take take) {
    // The chunk is reused by the next read, so take must be done with its view before it returns.
    char chunk[1 << 16];
    while (const std::size_t got = from.readAt(chunk, sizeof chunk, offset)) {
        take(std::string_view{chunk, got});
        offset += static_cast<off_t>(got);
    }
}

// The regimen and timing values of records 11 to 17, as (first, second); nullptr is unused.
struct Pair {
    std::int16_t Parameters::*first;
    std::int16_t Parameters::*second;
};

// The scalars in their listed order: the first alone, then two to a record.
constexpr auto tailRecords = [] {
    // An odd count is what lets one scalar stand alone and the rest pair up exactly: 13 scalars
    // make 7 records, the last (r = 6) holding scalars 11 and 12.
    static_assert(scalarParameters.size() % 2 == 1);
    std::array<Pair, scalarParameters.size() / 2 + 1> records{};
    records[0] = {scalarParameters[0].field, nullptr};
    for (std::size_t r = 1; r < records.size(); ++r) {
        records[r] = {scalarParameters[2 * r - 1].field, scalarParameters[2 * r].field};
    }
    return records;
}();

}  // namespace

void openParameterFile(ParameterFile& file, const std::string& path) {
    // Without O_TRUNC the old contents survive the opening; saveParameters still needs the bytes
    // past the records.
    file.file = openRegular(path, O_RDWR | O_CREAT);
}

void openParameterFileForReading(ParameterFile& file, const std::string& path) {
    file.file = openRegular(path, O_RDONLY);
}

namespace {

// Records 1 to 17 as record(n) gives them, each left in buffer while it is taken apart.
template <class Record>
void decodeParameters(Record record, ParamRecord& buffer, Parameters& p, Colony& colony) {
    // The order of the steps below is the file's layout. A change here needs the same change in
    // encodeParameters, or saved files load into the wrong fields.
    int n = 1;
    for (GeneVariant& variant : p.motilityPool) {
        record(n++);
        // These records have no use for second, so variant.high keeps the value the caller gave
        // it.
        variant.low = buffer.first;
        variant.name = buffer.name;
    }
    for (GenePool* pool : {&p.breederPool, &p.lifespanPool}) {
        for (GeneVariant& variant : *pool) {
            record(n++);
            variant = {buffer.first, buffer.second, buffer.name};
        }
    }
    record(n++);
    // One stored position and genome set both colony entries; the writer takes them back from
    // seedSlot alone.
    colony[1].position = colony[seedSlot].position = buffer.first;
    colony[1].genome = colony[seedSlot].genome = buffer.second;
    for (const Pair& pair : tailRecords) {
        record(n++);
        p.*pair.first = buffer.first;
        if (pair.second != nullptr) {
            p.*pair.second = buffer.second;
        }
    }
}

}  // namespace

void loadParameters(ParameterFile& file, Parameters& p, Colony& colony) {
    // Only a file of no bytes means defaults. One of a single byte is decoded, with zeros for all
    // the rest.
    if (file.file.size() == 0) {
        applyDefaults(p, colony);
        return;
    }
    decodeParameters([&](int n) { readRecord(file, n); }, file.buffer, p, colony);
}

std::string readParameterBytes(const std::string& path) {
    // A file of exactly paramFileLimit bytes is still accepted; the error is for more.
    std::string bytes = readWholeFile(path, paramFileLimit);
    if (bytes.size() > paramFileLimit) {
        throw FileError(path, EFBIG);
    }
    return bytes;
}

void loadParameters(std::string_view bytes, Parameters& p, Colony& colony) {
    if (bytes.empty()) {
        applyDefaults(p, colony);
        return;
    }
    // This buffer ends with the call, so unlike the overload above nothing carries over to a later
    // save.
    ParamRecord buffer;
    const auto record = [&](int n) {
        RecordBytes part{};
        const auto at = static_cast<std::size_t>(recordOffset(n));
        // string_view::copy throws for a start past the end, hence the test. Of 100 bytes, record
        // 5 (at 96) gets 4 and record 6 (at 120) stays all zero.
        if (at < bytes.size()) {
            bytes.copy(reinterpret_cast<char*>(part.data()), part.size(), at);
        }
        buffer = decodeRecord(part);
    };
    decodeParameters(record, buffer, p, colony);
}

namespace {

// Records 1 to 17 as the writer gives them, through buffer.
std::string encodeParameters(ParamRecord& buffer, const Parameters& p, const Colony& colony) {
    std::string bytes;
    for (const GeneVariant& variant : p.motilityPool) {
        // second is left alone on purpose: after a load it still holds that of record 17, and
        // every motility record is written with it.
        buffer.first = variant.low;
        buffer.name = variant.name;
        appendRecord(buffer, bytes);
    }
    for (const GenePool* pool : {&p.breederPool, &p.lifespanPool}) {
        for (const GeneVariant& variant : *pool) {
            buffer = {variant.low, variant.high, variant.name};
            appendRecord(buffer, bytes);
        }
    }
    // The name is not assigned from here on, so this record and those after it repeat the last
    // lifespan variant's name.
    buffer.first = colony[seedSlot].position;
    buffer.second = colony[seedSlot].genome;
    appendRecord(buffer, bytes);
    for (const Pair& pair : tailRecords) {
        buffer.first = p.*pair.first;
        // The lone scalar's record therefore repeats the seed's genome, set above, as its second.
        if (pair.second != nullptr) {
            buffer.second = p.*pair.second;
        }
        appendRecord(buffer, bytes);
    }
    return bytes;
}

}  // namespace

std::string parameterBytes(const ParameterFile& file, const Parameters& p, const Colony& colony) {
    // Encoding changes the buffer, so it works on a copy and a later save still gives the same
    // bytes.
    ParamRecord buffer = file.buffer;
    std::string bytes = encodeParameters(buffer, p, colony);
    // A ParameterFile that was never opened has nothing past the records to add.
    if (file.file) {
        eachChunkFrom(file.file, static_cast<off_t>(bytes.size()),
                      [&bytes](std::string_view chunk) { bytes += chunk; });
    }
    return bytes;
}

void saveParameters(ParameterFile& file, const Parameters& p, const Colony& colony) {
    // Uses the file's own buffer, which is left holding record 17 for the next save.
    const std::string bytes = encodeParameters(file.buffer, p, colony);
    ReplacingFile replacement(file.file.path());
    replacement.write(bytes);
    // The bytes after record 17 stay, as if the records had been written over the file.
    eachChunkFrom(file.file, static_cast<off_t>(bytes.size()),
                  [&replacement](std::string_view chunk) { replacement.write(chunk); });
    // Comes last, since the new file must hold both the records and the copied tail before it
    // takes the old one's place.
    replacement.commit();
}

}  // namespace selva
