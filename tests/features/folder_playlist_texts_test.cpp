/*
 * Checks the texts and small decisions around turning a music folder into playlists, in English
 * and Vietnamese. Counts, playlists, scan progress and tracks are handed in as plain values, so no
 * scan, library or view is needed. The form is the only part with state: it takes counts, then a
 * mode and a name, and reports one optional choice through its callback, where no value means it
 * was dismissed.
 */
#include "features/folder_flows/folder_playlist_form.h"
#include "features/folder_flows/folder_playlist_texts.h"
#include "features/folder_flows/scan_status.h"
#include "features/playlist/playlist_page_model.h"

#include <gtest/gtest.h>

namespace lumora::features {
namespace {

using l10n::AppLocalizations;
using l10n::Language;

const AppLocalizations en{Language::english};
const AppLocalizations vi{Language::vietnamese};

TEST(FolderPlaylistTexts, ShortPathKeepsTheLastThreeComponents) {
    struct Case {
        const char* path;
        const char* expected;
    };
    // Empty components are dropped before the last three are taken, so trailing and doubled
    // slashes change nothing. The first path has four components and loses "srv"; the root has
    // none and gives an empty text.
    const Case cases[] = {
        {"/srv/Music/Rock/80s", "Music › Rock › 80s"},
        {"/srv/Music/Rock/80s/", "Music › Rock › 80s"},
        {"/home/an/Music", "home › an › Music"},
        {"/Music", "Music"},
        {"//srv//Music", "srv › Music"},
        {"/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shortPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.expected)) << c.path;
}

TEST(FolderPlaylistTexts, FolderNameAndLabel) {
    EXPECT_EQ(folderName(QStringLiteral("/srv/Music/Mix")), QStringLiteral("Mix"));
    EXPECT_EQ(folderName(QStringLiteral("/srv/Music/Mix/")), QStringLiteral("Mix"));
    // The root has no last component, so the path itself stands in; shortPath gives an empty text
    // for it instead.
    EXPECT_EQ(folderName(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(folderLabel(QStringLiteral("/srv/Music/Mix/")), QStringLiteral("Mix"));
    EXPECT_EQ(folderLabel(QStringLiteral("/")), QStringLiteral("/"));
}

TEST(FolderPlaylistTexts, MessagesInBothLanguages) {
    Playlist rock;
    rock.name = QStringLiteral("Rock");
    const QList<Playlist> one{rock};
    // The same playlist twice is enough, since a name appears only when there is exactly one
    // playlist; otherwise just the number does.
    const QList<Playlist> two{rock, rock};
    struct Case {
        const AppLocalizations* l10n;
        const QList<Playlist>* playlists;
        // Without a value the part about songs is left out and the sentence starts with the
        // creation.
        std::optional<int> added;
        const char* expected;
    };
    const Case cases[] = {
        {&en, &one, 1, "Added 1 song · created playlist “Rock”"},
        {&en, &one, 2, "Added 2 songs · created playlist “Rock”"},
        {&en, &two, 1, "Added 1 song · created 2 playlists"},
        {&en, &two, 2, "Added 2 songs · created 2 playlists"},
        {&en, &one, std::nullopt, "Created playlist “Rock”"},
        {&en, &two, std::nullopt, "Created 2 playlists"},
        {&vi, &one, 1, "Đã thêm 1 bài · tạo playlist “Rock”"},
        {&vi, &one, 2, "Đã thêm 2 bài · tạo playlist “Rock”"},
        {&vi, &two, 2, "Đã thêm 2 bài · tạo 2 playlist"},
        {&vi, &one, std::nullopt, "Đã tạo playlist “Rock”"},
        {&vi, &two, std::nullopt, "Đã tạo 2 playlist"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(folderPlaylistsMessage(*c.l10n, *c.playlists, c.added),
                  QString::fromUtf8(c.expected));
    }
    // No playlists decides the message, even though three songs are reported as added.
    EXPECT_EQ(folderPlaylistsMessage(en, {}, 3),
              QStringLiteral("No songs found to make a playlist from."));
    ScanSummary summary;
    summary.added = 3;
    summary.removed = 1;
    summary.failed = 2;
    // The updated count was never set, and its zero is still printed: no part of the line is
    // dropped.
    EXPECT_EQ(scanSummaryText(en, summary), QStringLiteral("Added 3, updated 0, removed 1, failed 2"));
    EXPECT_EQ(scanSummaryText(vi, summary),
              QStringLiteral("Đã thêm 3, cập nhật 0, xoá 1, lỗi 2"));
}

// The numbers agree with each other: 2 in A, 2 in B and 3 loose songs make the 7 files.
FolderQuickCount mixCounts() {
    FolderQuickCount counts;
    counts.files = 7;
    counts.loose = 3;
    counts.subfolders = {{QStringLiteral("A"), 2}, {QStringLiteral("B"), 2}};
    return counts;
}

TEST(FolderPlaylistForm, Table) {
    const QString mix = QStringLiteral("/srv/Music/Mix");
    // Outlives the blocks below and is overwritten by each answer, so a block that checks for a
    // missing answer has to reset it first.
    std::optional<FolderPlaylistChoice> answered;
    auto done = [&](std::optional<FolderPlaylistChoice> c) { answered = c; };

    {  // Subfolders and loose songs: both options; per subfolder needs no name.
        FolderPlaylistForm form(mix, false, false, en, done);
        // The switch was passed as off, but it only applies when adding a folder; making playlists
        // from an existing one is always enabled.
        EXPECT_TRUE(form.enabled());
        EXPECT_FALSE(form.showOptions());  // no counts yet
        form.setCounts(mixCounts());
        EXPECT_EQ(form.summary(), QStringLiteral("2 subfolders · 7 music files"));
        EXPECT_TRUE(form.showOptions());
        // Two subfolders make two playlists, and the 3 loose songs make a third named after the
        // folder itself.
        EXPECT_EQ(form.perSubDescription(),
                  QStringLiteral("3 playlists: A · B · Mix (3 songs outside)"));
        EXPECT_EQ(form.singleDescription(), QStringLiteral("“Mix” · 7 songs"));
        EXPECT_TRUE(form.showName());
        // The form starts in single mode, which needs a name; per subfolder the names come from
        // the folders, so the field goes away and an empty name no longer blocks confirming.
        form.selectPerSubfolder();
        EXPECT_FALSE(form.showName());
        form.setName(QString());
        EXPECT_TRUE(form.canConfirm());
        // Does the view's part, closing the form when it asks to be closed. closed() is what calls
        // done, as the dismissed case at the end shows.
        QObject::connect(&form, &ui::DialogModel::closeRequested, &form, &ui::DialogModel::closed);
        form.confirm();
        ASSERT_TRUE(answered.has_value());
        // The extra parentheses keep the macro from splitting the braced value at its commas.
        EXPECT_EQ(*answered,
                  (FolderPlaylistChoice{true, FolderPlaylistMode::perSubfolder, QString()}));
    }
    {  // An empty name disables Create; the done key still confirms.
        answered.reset();
        FolderPlaylistForm form(mix, false, false, en, done);
        QObject::connect(&form, &ui::DialogModel::closeRequested, &form, &ui::DialogModel::closed);
        form.setName(QStringLiteral("  "));
        EXPECT_FALSE(form.canConfirm());
        // The description falls back to the folder's name when the typed one is blank, and counts
        // 0 songs until counts arrive.
        EXPECT_EQ(form.singleDescription(), QStringLiteral("“Mix” · 0 songs"));
        // Does nothing while canConfirm() is false, whereas submitName() goes through and answers
        // with the blank name trimmed to empty.
        form.confirm();
        EXPECT_FALSE(answered.has_value());
        form.submitName();
        ASSERT_TRUE(answered.has_value());
        EXPECT_EQ(*answered, (FolderPlaylistChoice{true, FolderPlaylistMode::single, QString()}));
    }
    {  // Songs only directly in the folder: no options, the single mode whatever was chosen.
        FolderPlaylistForm form(mix, false, false, vi, done);
        FolderQuickCount flat;
        flat.files = 2;
        flat.loose = 2;
        form.setCounts(flat);
        // The choice is accepted but has no effect: without subfolders effectiveMode() stays
        // single.
        form.selectPerSubfolder();
        EXPECT_FALSE(form.showOptions());
        EXPECT_EQ(form.effectiveMode(), FolderPlaylistMode::single);
        EXPECT_EQ(form.name(), QStringLiteral("Mix"));
        EXPECT_EQ(form.title(), QStringLiteral("Tạo playlist từ thư mục"));
    }
    {  // Adding with the switch off: title, card and switch only; Add confirms disabled.
        answered.reset();
        FolderPlaylistForm form(mix, true, false, en, done);
        QObject::connect(&form, &ui::DialogModel::closeRequested, &form, &ui::DialogModel::closed);
        form.setCounts(mixCounts());
        EXPECT_EQ(form.title(), QStringLiteral("Add music folder"));
        EXPECT_EQ(form.confirmLabel(), QStringLiteral("Add"));
        EXPECT_FALSE(form.enabled());
        EXPECT_FALSE(form.showOptions());
        EXPECT_FALSE(form.showName());
        form.confirm();
        ASSERT_TRUE(answered.has_value());
        // Still an answer, to add the folder without playlists; a dismissed form gives no value at
        // all.
        EXPECT_FALSE(answered->enabled);
    }
    {  // Dismissed: no choice.
        // Filled beforehand, so that an empty value afterwards can only come from done being
        // called without a choice.
        answered = FolderPlaylistChoice{};
        FolderPlaylistForm form(mix, true, true, en, done);
        form.closed();
        EXPECT_FALSE(answered.has_value());
    }
}

TEST(ScanStatus, Lines) {
    EXPECT_FALSE(scanStatusOf(en, {}).running);
    EXPECT_FALSE(scanStatusOf(en, {ScanPhase::done, 3, 3, std::nullopt}).running);
    // While walking, the total is not known yet, so there is no fraction to show; the current file
    // is cut to its name.
    const auto looking = scanStatusOf(en, {ScanPhase::walking, 0, 0, QStringLiteral("/m/a.flac")});
    EXPECT_TRUE(looking.running);
    EXPECT_FALSE(looking.determinate);
    EXPECT_EQ(looking.line, QStringLiteral("Looking for music files…"));
    EXPECT_EQ(looking.currentFile, QStringLiteral("a.flac"));
    const auto reading = scanStatusOf(vi, {ScanPhase::reading, 3, 12, std::nullopt});
    EXPECT_TRUE(reading.determinate);
    // 3 of 12 files read.
    EXPECT_DOUBLE_EQ(reading.fraction, 0.25);
    EXPECT_EQ(reading.line, QStringLiteral("Đang quét… 3/12"));
    // A failed scan is over: no bar, the line that says so, in both languages.
    for (const auto& texts : {en, vi}) {
        const auto failed = scanStatusOf(texts, {ScanPhase::failed, 3, 12, std::nullopt});
        EXPECT_FALSE(failed.running);
        EXPECT_TRUE(failed.failed);
        // The counts 3 and 12 would give a fraction, but the failed phase overrides them.
        EXPECT_FALSE(failed.determinate);
        EXPECT_EQ(failed.line, texts.text("playlists.scan.stopped"));
        EXPECT_FALSE(failed.line.isEmpty());
    }
    // The loop would also pass if both languages gave the same text; this makes sure they differ.
    EXPECT_NE(scanStatusOf(en, {ScanPhase::failed, 0, 0, std::nullopt}).line,
              scanStatusOf(vi, {ScanPhase::failed, 0, 0, std::nullopt}).line);
}

TEST(PlaylistArtwork, GridOfTheFirstFourDistinctAlbums) {
    QHash<QString, Track> tracks;
    QHash<QString, Album> albums;
    // Five albums with two tracks each: "t10" and "t11" belong to "al1", "t50" to "al5". Each
    // artwork's seed is its album's id, so a list of seeds shows which albums were picked and in
    // what order.
    for (int i = 1; i <= 5; ++i) {
        Album album;
        album.id = QStringLiteral("al%1").arg(i);
        album.artwork.seed = album.id;
        albums.insert(album.id, album);
        for (int j = 0; j < 2; ++j) {
            Track t;
            t.id = QStringLiteral("t%1%2").arg(i).arg(j);
            t.albumId = album.id;
            tracks.insert(t.id, t);
        }
    }
    auto seeds = [](const QList<ArtworkRef>& refs) {
        QStringList s;
        for (const auto& r : refs)
            s << r.seed;
        return s;
    };
    // One album throughout: the playlist's own artwork.
    EXPECT_TRUE(playlistArtworkGrid({"t10", "t11"}, tracks, albums).isEmpty());
    // Unknown tracks and repeated albums are skipped; the first four distinct albums.
    EXPECT_EQ(seeds(playlistArtworkGrid({"t10", "x", "t11", "t20", "t30", "t21", "t40", "t50"},
                                        tracks, albums)),
              (QStringList{"al1", "al2", "al3", "al4"}));
    // Three distinct albums cannot fill the grid, so the result is empty, just as for a single
    // album.
    EXPECT_TRUE(playlistArtworkGrid({"t10", "t20", "t30"}, tracks, albums).isEmpty());
    EXPECT_EQ(formatTotalDuration(en, std::chrono::minutes(52)), QStringLiteral("52 min"));
    // 65 minutes split into 1 hour and 5 minutes; below an hour, as above, the hour part is left
    // out.
    EXPECT_EQ(formatTotalDuration(vi, std::chrono::minutes(65)), QStringLiteral("1 giờ 5 phút"));
}

}  // namespace
}  // namespace lumora::features
