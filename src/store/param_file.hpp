#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "io/file.hpp"
#include "model/colony.hpp"
#include "model/parameters.hpp"

namespace selva {

inline constexpr std::size_t paramRecordSize = 24;
// What Exit writes: records 1 to 17.
inline constexpr std::size_t paramFileSize = 17 * paramRecordSize;

// One 24-byte record: first and second as little-endian int16, then a 20-character name.
struct ParamRecord {
    std::int16_t first = 0;
    std::int16_t second = 0;
    VariantName name{};
};

// param.dat, open for reading and writing until the program ends. The record buffer lives
// as long as the file: the writer assigns only the fields each record uses, so an unused
// field carries whatever the buffer last held.
struct ParameterFile {
    File file;
    ParamRecord buffer{};
};

// Opens (creating it empty when missing) the file; a failure throws FileError.
void openParameterFile(ParameterFile& file, const std::string& path);
// Opens an existing file for reading only, for a caller that never writes it back.
void openParameterFileForReading(ParameterFile& file, const std::string& path);
// An empty file gives the defaults; otherwise records 1 to 17 are read, missing bytes as zero.
void loadParameters(ParameterFile& file, Parameters& parameters, Colony& colony);
// The same from a file's bytes already read.
void loadParameters(std::string_view bytes, Parameters& parameters, Colony& colony);
// Far more than the 17 records and whatever a later version may keep after them.
inline constexpr std::size_t paramFileLimit = 1 << 20;
// A parameter file's bytes, as a sweep copies them; a FileError (File too large) when it holds
// more than paramFileLimit.
std::string readParameterBytes(const std::string& path);
// Writes records 1 to 17; anything after them stays. The file is replaced whole (written
// beside it and renamed over it), so that a save stopped anywhere leaves the old file.
void saveParameters(ParameterFile& file, const Parameters& parameters, const Colony& colony);
// The bytes saveParameters would write now, without writing them or touching the buffer; after
// the records, what an open file holds past them.
std::string parameterBytes(const ParameterFile& file, const Parameters& parameters,
                           const Colony& colony);

}  // namespace selva
