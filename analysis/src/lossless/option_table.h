#pragma once

#include "lumora_analysis.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace lumora::la {

// One row of the analysis option table: where the option lives in LaOptions, its
// default, and the closed range of values the analysis can work with safely.
struct OptionRow {
    const char* name;
    std::size_t offset;
    bool isInteger;
    double defaultValue;
    double minimum;
    double maximum;
};

inline constexpr std::size_t kOptionCount = LA_OPTION_COUNT;

const std::array<OptionRow, kOptionCount>& optionTable() noexcept;

// Index of the row with exactly this name (byte-wise), or -1.
int findOption(const char* name) noexcept;

// Fills every default, size included.
void fillDefaults(LaOptions& options) noexcept;

// Stores a value into a row's field: integers truncated toward zero, floats rounded to
// single precision. Refuses (false, nothing written) a value that is not finite or that
// lies outside the row's range, so no conversion can overflow.
bool storeOption(LaOptions& options, const OptionRow& row, double value) noexcept;

// Reads a row's field as a double.
double readOption(const LaOptions& options, const OptionRow& row) noexcept;

// Whether every field of a record is finite and inside its row's range.
bool optionsInRange(const LaOptions& options) noexcept;

}  // namespace lumora::la
