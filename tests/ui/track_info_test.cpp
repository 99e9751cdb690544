/*
 * Checks how a track's technical details are turned into text, from single numbers up to the list
 * model. The number tests cover rounding, signs and separators in both languages; trackInfoRows()
 * then shows which rows a track gets and in what order. The last test follows one model while its
 * language and its track change, and copies the path. Rows are compared as whole texts or by
 * position, so adding or moving a row means changing the numbers and lists here.
 */
#include "ui/tracks/track_info.h"
#include "test_strings.h"
#include "ui/formats/replay_gain_format.h"

#include "l10n/language_controller.h"

#include "track_sources_fixture.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using l10n::AppLocalizations;
using l10n::Language;

using lumora::test::qs;

TEST(ReplayGainFormat, RoundsToOneDecimalWithTheLanguagesSeparatorAndTheMinusSign) {
    struct Case {
        double value;
        bool plus;
        const char* en;
        const char* vi;
    };
    // Rounding comes before the sign: -0.04 becomes a bare 0, while -0.06 becomes -0.1. A zero
    // decimal is dropped, so 2.0 reads +2. The flag governs only the plus; a negative value has
    // its minus, U+2212 and not a hyphen, either way.
    const Case cases[] = {
        {6.54, true, "+6.5", "+6,5"},
        {-0.06, true, "\u22120.1", "\u22120,1"},
        {0.04, true, "0", "0"},
        {-0.04, true, "0", "0"},
        {2.0, true, "+2", "+2"},
        {3.5, false, "3.5", "3,5"},
        {-6.54, true, "\u22126.5", "\u22126,5"},
        {0.05, true, "+0.1", "+0,1"},  // halves away from zero
        {-12.0, false, "\u221212", "\u221212"},
        {1234.56, true, "+1234.6", "+1234,6"},  // no group separator
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatReplayGainDb(Language::english, c.value, c.plus), qs(c.en)) << c.value;
        EXPECT_EQ(formatReplayGainDb(Language::vietnamese, c.value, c.plus), qs(c.vi)) << c.value;
    }
    // Peaks keep three decimals even when they are zeros, unlike gains: 1.0 reads 1.000.
    EXPECT_EQ(formatReplayGainPeak(Language::english, 0.98765), qs("0.988"));
    EXPECT_EQ(formatReplayGainPeak(Language::vietnamese, 0.98765), qs("0,988"));
    EXPECT_EQ(formatReplayGainPeak(Language::english, 1.0), qs("1.000"));
}

// The path ends in .flac whatever the codec, so the DSD and MP3 cases also show that the format
// row comes from the codec and not from the file's extension.
Track withFormat(AudioCodec codec, int rate, std::optional<int> bits, std::optional<int> kbps) {
    Track t = test::makeTrack(qs("tr_1"), qs("Song"));
    t.setLocation(qs("/music/Mùa thu/01 Song.flac"));
    t.format = {codec, rate, bits, kbps, 2, std::nullopt};
    return t;
}

// One text per row lets a whole list be compared at once, order included, and makes a mismatch
// easy to read.
QStringList lines(const QList<TrackInfoRow>& rows) {
    QStringList out;
    for (const TrackInfoRow& row : rows)
        out << row.label + qs(": ") + row.value;
    return out;
}

TEST(TrackInfo, RowsAndFormats) {
    const AppLocalizations en(Language::english);
    const AppLocalizations vi(Language::vietnamese);

    // A rate is stored on purpose, yet the expected row says it is not available: for DSD the
    // stored number must not be shown.
    Track dsd = withFormat(AudioCodec::dsd, 2822400, std::nullopt, std::nullopt);
    dsd.format.dsdMultiple = 64;
    Track peaks = withFormat(AudioCodec::flac, 44100, 16, 1411);
    // The values stand in the order track gain, track peak, album gain, album peak, source. A
    // mix-up would still compile, since the first four have the same type.
    peaks.replayGain =
        ReplayGainInfo{std::nullopt, 0.98765, std::nullopt, 1.0, ReplayGainSource::tag};
    Track measured = withFormat(AudioCodec::mp3, 48000, std::nullopt, 320);
    measured.replayGain = ReplayGainInfo{1.5, 0.5, -0.04, std::nullopt, ReplayGainSource::measured};
    Track tagged = withFormat(AudioCodec::other, 96000, 24, std::nullopt);
    tagged.replayGain =
        ReplayGainInfo{-6.54, std::nullopt, std::nullopt, std::nullopt, ReplayGainSource::tag};

    struct Case {
        const char* what;
        Track track;
        AppLocalizations l10n;
        QStringList rows;
    };
    // The five format rows are there even without a value, as "Not available", while a ReplayGain
    // value that is missing has no row. The source row comes only with a gain, so peaks alone have
    // none. The path is last. In Vietnamese the peaks take a comma but the sample rate keeps its
    // point, 44.1 kHz.
    const Case cases[] = {
        {"DSD: no sample rate whatever it stores",
         dsd,
         en,
         {qs("Format: DSD"), qs("Sample rate: Not available"), qs("Bit depth: Not available"),
          qs("Bitrate: Not available"), qs("Channels: 2"),
          qs("File path: /music/Mùa thu/01 Song.flac")}},
        {"no ReplayGain",
         withFormat(AudioCodec::flac, 48000, 24, 2300),
         en,
         {qs("Format: FLAC"), qs("Sample rate: 48 kHz"), qs("Bit depth: 24 bit"),
          qs("Bitrate: 2300 kbps"), qs("Channels: 2"),
          qs("File path: /music/Mùa thu/01 Song.flac")}},
        {"peaks only: no source row",
         peaks,
         en,
         {qs("Format: FLAC"), qs("Sample rate: 44.1 kHz"), qs("Bit depth: 16 bit"),
          qs("Bitrate: 1411 kbps"), qs("Channels: 2"), qs("Track peak: 0.988"),
          qs("Album peak: 1.000"), qs("File path: /music/Mùa thu/01 Song.flac")}},
        {"peaks in Vietnamese",
         peaks,
         vi,
         {qs("Định dạng: FLAC"), qs("Tần số lấy mẫu: 44.1 kHz"), qs("Độ sâu bit: 16 bit"),
          qs("Tốc độ bit: 1411 kbps"), qs("Số kênh: 2"), qs("Đỉnh bài: 0,988"),
          qs("Đỉnh album: 1,000"), qs("Đường dẫn tệp: /music/Mùa thu/01 Song.flac")}},
        {"measured: signed gains, -0.04 shows 0 dB",
         measured,
         en,
         {qs("Format: MP3"), qs("Sample rate: 48 kHz"), qs("Bit depth: Not available"),
          qs("Bitrate: 320 kbps"), qs("Channels: 2"), qs("ReplayGain source: Measured by Lumora"),
          qs("Track gain: +1.5 dB"), qs("Track peak: 0.500"), qs("Album gain: 0 dB"),
          qs("File path: /music/Mùa thu/01 Song.flac")}},
        {"tags, in Vietnamese",
         tagged,
         vi,
         {qs("Định dạng: Audio"), qs("Tần số lấy mẫu: 96 kHz"), qs("Độ sâu bit: 24 bit"),
          qs("Tốc độ bit: Không có"), qs("Số kênh: 2"), qs("Nguồn ReplayGain: Tag trong file"),
          qs("Gain bài: \u22126,5 dB"), qs("Đường dẫn tệp: /music/Mùa thu/01 Song.flac")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines(trackInfoRows(c.track, c.l10n)), c.rows) << c.what;
}

TEST(TrackInfo, ModelFollowsTheTrackAndTheLanguageAndCopiesThePath) {
    test::TrackSources src;
    Track track = withFormat(AudioCodec::flac, 44100, 16, 900);
    track.replayGain =
        ReplayGainInfo{std::nullopt, 0.98765, std::nullopt, std::nullopt, ReplayGainSource::tag};
    src.add(track);
    l10n::LanguageController language(QStringList{qs("en")});
    TrackInfoModel model(src.tracks, language);
    // Watches the model from before its first track, so every later reset or row change is checked
    // as well; an inconsistency ends the run at once.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setTrackId(qs("tr_1"));
    ASSERT_TRUE(model.hasTrack());
    // Rows 0 to 4 are the format, so ReplayGain starts at 5. With only a peak stored there is no
    // source row, and the peak itself stands there.
    EXPECT_EQ(model.rows().at(5), (TrackInfoRow{qs("Track peak"), qs("0.988")}));
    EXPECT_EQ(model.data(model.index(5), TrackInfoModel::ValueRole).toString(), qs("0.988"));

    language.setLanguage(Language::vietnamese);
    EXPECT_EQ(model.rows().at(5), (TrackInfoRow{qs("Đỉnh bài"), qs("0,988")}));
    // A gain measured meanwhile adds its rows.
    track.replayGain =
        ReplayGainInfo{1.5, 0.98765, std::nullopt, std::nullopt, ReplayGainSource::measured};
    // The same id again replaces the track, and the model follows without another setTrackId().
    // The rows are now five for the format, then source, gain, peak and path: 9. The source has
    // taken row 5 and moved the gain to 6.
    src.add(track);
    EXPECT_EQ(model.rowCount(), 9);
    EXPECT_EQ(model.rows().at(5), (TrackInfoRow{qs("Nguồn ReplayGain"), qs("Lumora đã đo")}));
    EXPECT_EQ(model.rows().at(6), (TrackInfoRow{qs("Gain bài"), qs("+1,5 dB")}));

    QSignalSpy notices(&model, &TrackInfoModel::noticeRequested);
    model.copyPath();
    model.copyPath();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), track.location());
    ASSERT_EQ(notices.count(), 2);  // each replaces the one shown
    // The second emission's first argument. The notice is in Vietnamese, the language set above
    // and not the one the model was created with.
    EXPECT_EQ(notices[1][0].toString(), qs("Đã sao chép đường dẫn"));

    // The track goes: no rows, nothing to copy.
    src.tracks.set({});
    EXPECT_FALSE(model.hasTrack());
    EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
}  // namespace lumora::ui
