// The notice for a track that failed and was skipped: over real libmpv (null output) with
// a queue whose first file has gone, and the notice's rules on a hand-driven player state.
#include "player_views_fixture.h"

#include "features/player/playback_error_notice.h"
#include "ui/sheets/notices.h"

#include <QFile>

namespace lumora {
namespace {

using test::PlayerViewsTest;

class PlaybackErrorNoticeTest : public PlayerViewsTest {
protected:
    ui::Notices& notices() { return services().get<ui::Notices>(); }
};

TEST_F(PlaybackErrorNoticeTest, AMissingFileIsNamedAndTheNextTrackPlays) {
    QObject* shortcuts = qml.load(QStringLiteral("qrc:/Lumora/PlayerShortcuts.qml"));
    ASSERT_NE(shortcuts, nullptr);
    const QStringList ids = addTracks(2);
    ASSERT_EQ(ids.size(), 2);
    const Track gone = tracks().value(ids[0]);
    // The library record stays while the file goes, so playback has nothing to open but the notice
    // can still look up the title.
    ASSERT_TRUE(QFile::remove(gone.location()));

    player().playTracks(ids, QString(), QString(), QString(), 0);
    ASSERT_TRUE(test::waitUntil([&] { return notices().shown(); }, 10000));
    EXPECT_EQ(notices().text(), QStringLiteral("Couldn't play \"%1\". Skipped.").arg(gone.title));
    EXPECT_EQ(state().errorTrackId(), ids[0]);
    ASSERT_TRUE(test::waitUntil(
        [&] { return state().currentTrackId() == ids[1] && state().isPlaying(); }, 10000));
    EXPECT_TRUE(test::waitUntil([&] { return state().position() > 0; }, 10000));
}

TEST_F(PlaybackErrorNoticeTest, EachNewFailedTrackReplacesTheNotice) {
    const QStringList ids = addTracks(1);
    ASSERT_EQ(ids.size(), 1);
    const QString title = tracks().value(ids[0]).title;
    // A DFF file the library knows (the record only: the notice reads its location).
    Track dff = tracks().value(ids[0]);
    dff.id = QStringLiteral("tr_dff");
    dff.setLocation(QStringLiteral("/music/Track.DFF"));
    // The notice reads this local holder in place of the container's entry, so the DFF record
    // needs neither a file nor a scan.
    ValueHolder<TracksByIdEntry::Map> map(tracks());
    TracksByIdEntry::Map withDff = tracks();
    withDff.insert(dff.id, dff);
    map.set(withDff);
    // Declared after map, so it is destroyed before it.
    player_views::PlaybackErrorNotice notice(state(), map, notices(), [this] {
        return services().get<l10n::LanguageController>().localizations();
    });

    // Copies the current state and changes the failed id alone, so whatever the notice does comes
    // from that one field.
    auto fail = [&](std::optional<QString> id) {
        player::PlayerState next = stateHolder().value();
        next.errorTrackId = std::move(id);
        stateHolder().set(next);
    };
    struct Row {
        const char* name;
        std::optional<QString> failed;
        l10n::Language language;
        bool shows;
        QString text;
    };
    // The order matters, because the failed id carries over from row to row. The "none" row clears
    // it, and the last row leaves ids[0] in place for the checks after the loop.
    const Row rows[] = {
        {"a known track", ids[0], l10n::Language::english, true,
         QStringLiteral("Couldn't play \"%1\". Skipped.").arg(title)},
        {"none", std::nullopt, l10n::Language::english, false, {}},
        {"a DFF file", dff.id, l10n::Language::english, true,
         QStringLiteral("DFF files play only through USB exclusive mode.")},
        {"an unknown id", QStringLiteral("tr_unknown"), l10n::Language::vietnamese, true,
         QStringLiteral("Không phát được một bài hát. Đã bỏ qua.")},
        {"back to a known track", ids[0], l10n::Language::vietnamese, true,
         QStringLiteral("Không phát được \"%1\". Đã bỏ qua.").arg(title)},
    };
    for (const Row& row : rows) {
        // Without this, the notice from the first row would still be on screen in the "none" row
        // and shown() would be true there.
        notices().dismiss();
        setLanguage(row.language);
        // Read after the dismissal and the language change, so the difference below counts this
        // row's failure and nothing else.
        const int serial = notices().serial();
        fail(row.failed);
        // A rise of exactly one also catches a notice that is shown twice for one failure, which
        // shown() and text() could not tell.
        EXPECT_EQ(notices().serial(), row.shows ? serial + 1 : serial) << row.name;
        EXPECT_EQ(notices().shown(), row.shows) << row.name;
        if (row.shows) {
            EXPECT_EQ(notices().text(), row.text) << row.name;
        }
    }

    // The same id again is no new failure; another one replaces the notice on screen.
    const int serial = notices().serial();
    // The last row already left ids[0] as the failed id, so this sets an equal value and the
    // serial has to stay.
    fail(ids[0]);
    EXPECT_EQ(notices().serial(), serial);
    fail(QStringLiteral("tr_unknown"));
    EXPECT_EQ(notices().serial(), serial + 1);
    EXPECT_EQ(notices().text(), QStringLiteral("Không phát được một bài hát. Đã bỏ qua."));
}

}  // namespace
}  // namespace lumora
