/*
 * Describes each analysis option in one table row and does all access to LaOptions through those
 * rows: defaults, lookup by name, storing, reading and range checks. A row's byte offset and
 * integer flag are enough to reach its field, so no function here names a single option. Values
 * travel as doubles and are converted on the way in or out. Range checks share one helper, so a
 * value accepted by storeOption also passes optionsInRange later.
 */
#include "lossless/option_table.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace lumora::la {

namespace {

// Both int32 limits are exact as doubles. As a minimum, kIntMin admits zero and negative counts;
// for segment_count these switch segmentation off.
constexpr double kIntMin = std::numeric_limits<int32_t>::min();
constexpr double kIntMax = std::numeric_limits<int32_t>::max();
// Frequencies and durations far beyond any audio file, but small enough that every
// product with a sample rate stays exact in 64-bit integers.
constexpr double kMaxHz = 1.0e7;
constexpr double kMaxSeconds = 1.0e6;
constexpr double kMaxDb = 1000.0;

// Takes the name string and the offset from the same token, so they cannot drift apart. The isInt
// argument must match the field's type, because storing and reading choose int32_t or float by it
// alone.
#define LA_ROW(field, isInt, def, lo, hi)                      \
    OptionRow {                                                \
#field, offsetof(LaOptions, field), isInt, def, lo, hi \
    }

// The number of rows must equal kOptionCount: extra rows do not compile, while too few would leave
// zeroed rows whose null name findOption would hand to strcmp. Row order defines the indexes that
// findOption returns.
constexpr std::array<OptionRow, kOptionCount> kRows = {{
    LA_ROW(fft_size, true, 8192, 2048, 65536),
    LA_ROW(max_full_seconds, false, 600, 0, kMaxSeconds),
    LA_ROW(segment_count, true, 12, kIntMin, 1000),
    LA_ROW(segment_seconds, false, 20, 0, kMaxSeconds),
    LA_ROW(min_seconds, false, 1, 0, kMaxSeconds),
    LA_ROW(min_active_frames, true, 16, kIntMin, kIntMax),
    LA_ROW(silence_db, false, -70, -400, kMaxDb),
    LA_ROW(floor_margin_db, false, 10, -kMaxDb, kMaxDb),
    LA_ROW(floor_search_min_hz, false, 8000, 0, kMaxHz),
    LA_ROW(floor_unreached_margin_db, false, 20, -kMaxDb, kMaxDb),
    LA_ROW(smooth_hz, false, 150, 0, kMaxHz),
    LA_ROW(cliff_drop_db, false, 25, -kMaxDb, kMaxDb),
    LA_ROW(cliff_width_hz, false, 1000, 0, kMaxHz),
    LA_ROW(cliff_above_margin_db, false, 12, -kMaxDb, kMaxDb),
    LA_ROW(cliff_window_hz, false, 300, 0, kMaxHz),
    LA_ROW(lossy_min_cutoff_hz, false, 7000, 0, kMaxHz),
    LA_ROW(genuine_min_cutoff_ratio, false, 0.94, 0, 100),
    LA_ROW(genuine_min_cutoff_hz, false, 20500, 0, kMaxHz),
    LA_ROW(min_hf_energy_db, false, -100, -kMaxDb, kMaxDb),
    LA_ROW(hires_min_sample_rate, false, 88200, 0, kMaxHz),
    LA_ROW(ultra_lo_hz, false, 25000, 0, kMaxHz),
    LA_ROW(ultra_hi_hz, false, 40000, 0, kMaxHz),
    LA_ROW(ultra_margin_db, false, 30, -kMaxDb, kMaxDb),
    LA_ROW(ultra_high_conf_db, false, 15, -kMaxDb, kMaxDb),
    LA_ROW(ultra_content_margin_db, false, 15, -kMaxDb, kMaxDb),
    LA_ROW(ultra_content_max_hz, false, 26000, 0, kMaxHz),
    LA_ROW(src44_max_hz, false, 22500, 0, kMaxHz),
    LA_ROW(src48_max_hz, false, 24500, 0, kMaxHz),
    LA_ROW(src_128_max_hz, false, 17000, 0, kMaxHz),
    LA_ROW(src_192_max_hz, false, 19500, 0, kMaxHz),
    LA_ROW(src_320_max_hz, false, 20500, 0, kMaxHz),
    LA_ROW(hole_start_hz, false, 16000, 0, kMaxHz),
    LA_ROW(hole_threshold_db, false, 6, -kMaxDb, kMaxDb),
    LA_ROW(hole_activity_db, false, 25, -kMaxDb, kMaxDb),
    LA_ROW(stability_good_hz, false, 800, 0, kMaxHz),
    LA_ROW(steep_bonus_db, false, 15, -kMaxDb, kMaxDb),
    LA_ROW(hole_conf_ratio, false, 0.1, -kMaxDb, kMaxDb),
    LA_ROW(padded_min_zero_bits, false, 8, -kMaxDb, kMaxDb),
    LA_ROW(spec_floor_db, false, -120, -kMaxDb, kMaxDb),
    LA_ROW(spec_ceil_db, false, 0, -kMaxDb, kMaxDb),
}};

#undef LA_ROW

// Both ends are inclusive. NaN and infinities fail whatever the range.
bool inRange(const OptionRow& row, double value) noexcept {
    return std::isfinite(value) && value >= row.minimum && value <= row.maximum;
}

}  // namespace

const std::array<OptionRow, kOptionCount>& optionTable() noexcept {
    return kRows;
}

int findOption(const char* name) noexcept {
    if (!name)
        return -1;
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        if (std::strcmp(kRows[i].name, name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// The size field has no row, so it is set by hand. The results of storeOption can be ignored
// because every default lies inside its own range.
void fillDefaults(LaOptions& options) noexcept {
    options.size = static_cast<int32_t>(sizeof(LaOptions));
    for (const OptionRow& row : kRows)
        storeOption(options, row, row.defaultValue);
}

bool storeOption(LaOptions& options, const OptionRow& row, double value) noexcept {
    if (!std::isfinite(value))
        return false;
    auto* field = reinterpret_cast<unsigned char*>(&options) + row.offset;
    if (row.isInteger) {
        // Truncation comes before the range check, so for fft_size 65536.9 is stored as 65536,
        // while 2047.9 becomes 2047 and is refused.
        const double whole = std::trunc(value);
        if (!inRange(row, whole))
            return false;
        const auto stored = static_cast<int32_t>(whole);
        // The field is known just by its byte offset, so it is copied as bytes instead of through
        // a cast pointer.
        std::memcpy(field, &stored, sizeof stored);
    } else {
        if (!inRange(row, value))
            return false;
        // The double is checked first and rounded afterwards. The limits of the float rows are
        // exact in single precision, so rounding cannot carry a value outside them; 0.94, however,
        // reads back as the nearest float, slightly off.
        const auto stored = static_cast<float>(value);
        std::memcpy(field, &stored, sizeof stored);
    }
    return true;
}

// Widening is exact for both int32_t and float, so the caller sees precisely what is stored.
double readOption(const LaOptions& options, const OptionRow& row) noexcept {
    const auto* field = reinterpret_cast<const unsigned char*>(&options) + row.offset;
    if (row.isInteger) {
        int32_t value = 0;
        std::memcpy(&value, field, sizeof value);
        return value;
    }
    float value = 0;
    std::memcpy(&value, field, sizeof value);
    return value;
}

// For records whose fields may have been written directly instead of through storeOption. Stops at
// the first bad field and does not look at size.
bool optionsInRange(const LaOptions& options) noexcept {
    for (const OptionRow& row : kRows) {
        if (!inRange(row, readOption(options, row)))
            return false;
    }
    return true;
}

}  // namespace lumora::la
