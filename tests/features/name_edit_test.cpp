/*
 * Tests the sheet that edits a track's alternative name and its Han-Viet reading, against real
 * storage. A song with a Chinese title is scanned, which gives it an automatic reading; each test
 * then opens a NameEditBody, edits, and compares the sheet's state with the stored override. The
 * sheet's writes and the overrides entry's re-read finish at different times, so closing and the
 * stored value are awaited separately.
 */
#include "data/local/repositories/repository_providers.h"
#include "domain/repositories.h"
#include "features/folder_flows/folder_flows.h"
#include "features/names/name_edit_body.h"
#include "ui/names/track_names.h"

#include "flows_fixture.h"

namespace lumora::test {
namespace {

using features::NameEditBody;

class NameEditTest : public FlowsTest {
protected:
    // Waits for the tracks but leaves NameOverridesEntry alone: the loading test below needs that
    // entry not to exist yet. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        writeSong(QStringLiteral("han.flac"), QStringLiteral("你好"));
        ASSERT_TRUE(app.addFolder(music.path()));
        auto& tracks = services().get<TracksEntry>();
        ASSERT_TRUE(waitUntil([&] { return tracks.loaded() && tracks.value().size() == 1; }));
        trackId = tracks.value().front().id;
    }

    // The first call creates the overrides entry and waits for it to load. After a write it can
    // still return the old value, so callers poll it. It is empty if the track has no override.
    std::optional<NameOverride> stored() {
        auto& entry = services().get<NameOverridesEntry>();
        waitUntil([&] { return entry.loaded(); });
        return ui::findOverride(entry.value(), trackId, NameEntityType::track);
    }

    // The caller owns the body, which therefore stays usable after it has asked to close.
    std::unique_ptr<NameEditBody> open() {
        auto body = std::make_unique<NameEditBody>(
            services(),
            ui::NameEditRequest{trackId, QStringLiteral("你好"), NameEntityType::track, {}},
            nullptr);
        QObject::connect(body.get(), &ui::DialogModel::closeRequested, body.get(),
                         [this] { ++closes; });
        return body;
    }

    QString trackId;
    // Counts the close requests of all bodies opened in a test and is never set back, so later
    // saves wait for 2 and then 3.
    int closes = 0;
};

TEST_F(NameEditTest, TheReadingsStates) {
    // The reading may arrive after the scan, so the test waits for it and not just for the
    // override.
    ASSERT_TRUE(waitUntil([&] { return stored() && stored()->hanViet; }));
    const NameOverride automatic = *stored();
    ASSERT_FALSE(automatic.hanVietEdited);
    auto body = open();
    EXPECT_EQ(body->hanViet(), *automatic.hanViet);
    EXPECT_EQ(body->tag(), QStringLiteral("auto"));
    EXPECT_TRUE(body->canConfirm());
    EXPECT_FALSE(body->canReset());

    // A typed letter: edited at once; Reset brings the stored reading back unwritten.
    body->setHanViet(body->hanViet() + QStringLiteral("x"));
    EXPECT_EQ(body->tag(), QStringLiteral("edited"));
    EXPECT_TRUE(body->canReset());
    body->reset();
    EXPECT_EQ(body->hanViet(), *automatic.hanViet);
    EXPECT_EQ(body->tag(), QStringLiteral("auto"));
    ASSERT_TRUE(app.waitForDatabase());
    // Compares the whole override, so a write that touched any compared field would show.
    EXPECT_EQ(*stored(), automatic);

    // Confirm turns Auto into Edited.
    body->confirm();
    ASSERT_TRUE(waitUntil([&] { return body->tag() == QStringLiteral("edited"); }));
    EXPECT_TRUE(body->canReset());
    EXPECT_FALSE(body->canConfirm());
    EXPECT_TRUE(stored()->hanVietEdited);
    // With a stored user reading, Reset writes the automatic one at once.
    body->reset();
    ASSERT_TRUE(waitUntil([&] { return body->tag() == QStringLiteral("auto"); }));
    EXPECT_FALSE(stored()->hanVietEdited);

    // Cleared and saved: an empty reading of the user's, which a rescan leaves alone.
    body->setHanViet(QString());
    EXPECT_EQ(body->tag(), QStringLiteral("edited"));
    body->save();
    ASSERT_TRUE(waitUntil([&] { return closes == 1; }));
    // The sheet closes once the write is done; the overrides entry re-reads after it.
    EXPECT_TRUE(waitUntil([&] { return stored() && stored()->hanVietEdited; }));
    // A missing reading and an empty one both pass here; hanVietEdited above is what marks it as
    // the user's choice.
    EXPECT_TRUE(stored()->hanViet.value_or(QString()).isEmpty());
    EXPECT_EQ(noticeAfter([&] { services().get<features::FolderFlows>().rescanLibrary(&views_); }),
              QStringLiteral("Added 0, updated 0, removed 0, failed 0"));
    ASSERT_TRUE(app.waitForDatabase());
    EXPECT_TRUE(stored()->hanViet.value_or(QString()).isEmpty());
    auto again = open();
    EXPECT_EQ(again->hanViet(), QString());
    // An empty reading carries no tag once stored, although Reset stays on as the way back to the
    // automatic one.
    EXPECT_EQ(again->tag(), QString());
    EXPECT_FALSE(again->canConfirm());
    EXPECT_TRUE(again->canReset());
}

TEST_F(NameEditTest, NothingChangedWritesNothingAndBlanksRemoveTheName) {
    ASSERT_TRUE(waitUntil([&] { return stored().has_value(); }));
    const NameOverride before = *stored();
    auto body = open();
    body->save();
    ASSERT_TRUE(waitUntil([&] { return closes == 1; }));
    ASSERT_TRUE(app.waitForDatabase());
    EXPECT_EQ(*stored(), before);

    auto named = open();
    named->setAlt(QStringLiteral("  Hello "));
    named->save();
    ASSERT_TRUE(waitUntil([&] { return closes == 2; }));
    // The name is stored trimmed, without the spaces typed around it.
    ASSERT_TRUE(waitUntil([&] { return stored()->altName == QStringLiteral("Hello"); }));
    auto blanked = open();
    EXPECT_EQ(blanked->alt(), QStringLiteral("Hello"));
    // Trimmed, this leaves nothing, so the stored name is removed altogether and not kept as an
    // empty string.
    blanked->setAlt(QStringLiteral("   "));
    blanked->save();
    ASSERT_TRUE(waitUntil([&] { return closes == 3; }));
    EXPECT_TRUE(waitUntil([&] { return !stored()->altName.has_value(); }));
}

// Opened while the overrides still load: the alternative name starts empty, and Save
// must not erase the stored one.
TEST_F(NameEditTest, OpenedWhileLoadingKeepsTheStoredAlternativeName) {
    // peek doesn't create the entry, whereas get, and so stored(), would start loading it and
    // spoil the setup.
    ASSERT_EQ(services().peek<NameOverridesEntry>(), nullptr);
    bool saved = false;
    QObject receiver;
    // Saved through the repository, so that the name is in storage while the entry still doesn't
    // exist.
    services().get<NameOverrideRepository>().saveAltName(
        NameEntityType::track, trackId, QStringLiteral("Hello"), &receiver,
        [&](Result<void> r) { saved = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return saved; }));
    ASSERT_EQ(services().peek<NameOverridesEntry>(), nullptr);

    auto body = open();
    EXPECT_EQ(body->alt(), QString());
    EXPECT_EQ(body->hanViet(), QString());
    // The reading follows once the overrides arrive; the alternative name does not.
    ASSERT_TRUE(waitUntil([&] { return !body->hanViet().isEmpty(); }));
    EXPECT_EQ(body->alt(), QString());
    // The field is empty only because it was never filled, so saving has to go by what the user
    // changed, not by comparing it with the stored name.
    body->save();
    ASSERT_TRUE(waitUntil([&] { return closes == 1; }));
    ASSERT_TRUE(app.waitForDatabase());
    EXPECT_EQ(stored()->altName, std::optional<QString>(QStringLiteral("Hello")));
}

}  // namespace
}  // namespace lumora::test
