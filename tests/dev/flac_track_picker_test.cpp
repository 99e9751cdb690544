// The USB page's library FLAC picker: it keeps the FLAC tracks in their order, narrows
// them by title under plain lower-casing, and a chosen row becomes the path to play.
#include "manual_clock.h"
#include "test_strings.h"

#include "features/dev/flac_track_picker.h"
#include "features/dev/usb_spike_model.h"
#include "lumora/method_channel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lumora::dev {
namespace {

using test::qs;

// The path ends in ".flac" whatever the codec, so a picker that judged by file name would wrongly
// keep the MP3 track. Empty bits stand for an unknown depth.
Track pickerTrack(const char* id, const char* title, AudioCodec codec, int rate,
                  std::optional<int> bits) {
    Track track;
    track.id = qs(id);
    track.title = qs(title);
    track.format.codec = codec;
    track.format.sampleRate = rate;
    track.format.bitDepth = bits;
    track.setLocation(qs("/music/") + qs(id) + qs(".flac"));
    return track;
}

// "Love Song" would match the filter "love" but is an MP3; "Glove" matches in the middle of the
// word and has no bit depth; "Ánh trăng" brings letters outside ASCII.
QList<Track> pickerLibrary() {
    return {pickerTrack("t1", "Lovely Evening", AudioCodec::flac, 96000, 24),
            pickerTrack("t2", "Love Song", AudioCodec::mp3, 44100, std::nullopt),
            pickerTrack("t3", "Ánh trăng", AudioCodec::flac, 44100, 16),
            pickerTrack("t4", "Glove", AudioCodec::flac, 48000, std::nullopt)};
}

// Reads the titles through the model's rows, as a view would, so the result reflects the current
// filter and order.
QStringList shownTitles(const FlacTrackPicker& picker) {
    QStringList titles;
    for (int row = 0; row < picker.rowCount(); ++row)
        titles << picker.data(picker.index(row), FlacTrackPicker::TitleRole).toString();
    return titles;
}

TEST(FlacTrackPicker, FiltersTheFlacTracksByPlainLowerCase) {
    FlacTrackPicker picker;
    picker.setTracks(pickerLibrary());
    struct Case {
        const char* filter;
        QStringList titles;
    };
    const Case cases[] = {
        {"", {qs("Lovely Evening"), qs("Ánh trăng"), qs("Glove")}},
        {"LOVE", {qs("Lovely Evening"), qs("Glove")}},
        {"ánh", {qs("Ánh trăng")}},
        {"ÁNH", {qs("Ánh trăng")}},
        {"anh", {}},  // accents are not folded
        {"song", {}},  // not a FLAC track
    };
    // One picker serves all the cases, so each filter must replace the last rather than narrow it
    // further. "LOVE" becomes "love", which is found in "lovely evening" and "glove".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        picker.setFilter(qs(c.filter));
        EXPECT_EQ(shownTitles(picker), c.titles);
        // The title counts the FLAC tracks before filtering, so it stays at 3 even when no row is
        // shown.
        EXPECT_EQ(picker.title(), qs("FLAC tracks (3)"));
    }
}

TEST(FlacTrackPicker, RowsTellRateAndDepth) {
    FlacTrackPicker picker;
    picker.setTracks(pickerLibrary());
    // The MP3 track takes no row, so the third text belongs to "Glove", whose missing depth shows
    // as a question mark.
    const QStringList expected{qs("96000 Hz / 24-bit"), qs("44100 Hz / 16-bit"), qs("48000 Hz / ?-bit")};
    for (int row = 0; row < picker.rowCount(); ++row)
        EXPECT_EQ(picker.data(picker.index(row), FlacTrackPicker::FormatTextRole).toString(),
                  expected.at(row));
}

TEST(FlacTrackPicker, APickedTrackBecomesThePathToPlay) {
    player::test::ManualClock clock;
    MethodChannelRegistry channels;
    UsbSpikeModel model;
    model.bind(&channels, clock, nullptr);
    // The spies must exist before the calls below, as they record just the signals sent after they
    // are connected.
    QSignalSpy requested(&model, &UsbSpikeModel::pickerRequested);
    QSignalSpy picked(&model, &UsbSpikeModel::pathPicked);

    model.pickFromLibrary();  // no library: nothing to pick
    EXPECT_EQ(requested.size(), 1);
    EXPECT_EQ(model.picker()->title(), qs("FLAC tracks (0)"));
    // Row 0 doesn't exist in an empty picker, so the pick is ignored and no path is sent.
    model.pick(0);
    EXPECT_TRUE(picked.isEmpty());

    model.picker()->setTracks(pickerLibrary());
    model.picker()->setFilter(qs("glove"));
    // The row counts within the filtered list: 0 is "Glove" here, while without the filter it
    // would be "Lovely Evening".
    model.pick(0);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.front().front().toString(), qs("/music/t4.flac"));
    EXPECT_EQ(model.outputText(), qs("picked: Glove (48000 Hz ?-bit)\n"));
}

}  // namespace
}  // namespace lumora::dev
