/*
 * Fills a service container with a memory preference store, a catalogue over the test database and
 * a player engine, so that tests can resolve audio services from it. Tests write audio files and
 * library rows through the helpers, then ask the container for the service that reads them. The
 * container and the rows share one database: the catalogue is built on the same queries object
 * that the repository fixture owns.
 */
#pragma once

#include "audio/engine/engine_providers.h"
#include "audio/engine/mpv_player.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "core/settings/preference_store.h"
#include "core/settings/settings_registry.h"
#include "core/settings/settings_services.h"
#include "data/local/local_catalog_repository.h"

#include "audio_fixture.h"
#include "repository_fixture.h"

namespace lumora::test {

// A real library database, generated audio files, a real engine on the null output and
// the container entries the audio services need.
class AudioEntriesTest : public RepositoryTest {
protected:
    AudioEntriesTest() {
        settings::declareSettingsServices(container_);
        auto store = std::make_unique<settings::MemoryPreferenceStore>(
            settings::settingsAllowList(settings::defaultSettingsRegistry()));
        // The pointer is taken before the move, because store gives up the object on the next
        // line. The container owns it from then on and prefs_ only observes it.
        prefs_ = store.get();
        container_.bind<settings::PreferenceStore>(std::move(store));
        container_.declare<CatalogRepository>(
            [this](ServiceContainer&) -> std::unique_ptr<CatalogRepository> {
                // Runs when the container creates the catalogue, not here. It reaches queries_
                // through this, so it must not run after the fixture is gone.
                return std::make_unique<LocalCatalogRepository>(queries_);
            });
        engine::declareEngineServices(
            container_, {engine::MpvPlayer::Options{QStringLiteral("null")}, nullptr});
    }

    // files_ is declared after container_ and would be destroyed before it. Releasing the services
    // here lets them go while the audio folder and the base class's database still exist.
    ~AudioEntriesTest() override { container_.releaseAll(); }

    // A FLAC file of the given length under the test folder.
    QString audioFile(const QString& name, double seconds) {
        AudioSpec spec;
        spec.container = AudioContainer::Flac;
        spec.seconds = seconds;
        const QString path = files_.filePath(name + QStringLiteral(".flac"));
        QString error;
        // A helper that returns a value cannot use ASSERT, so a failed write marks the test as
        // failed and the path is returned all the same.
        EXPECT_TRUE(writeAudio(path, spec, &error)) << error.toStdString();
        return path;
    }

    // Tests fill this by position, so the order of the fields matters. The last three may be left
    // out, as in {id, location, title}.
    struct TrackRow {
        QString id;
        QString location;
        QString title;
        QString albumId = QStringLiteral("al_none");
        qint64 durationMs = 0;
        QStringList artistIds{};
    };

    void addTrackRow(const TrackRow& t) {
        write([t](db::Connection& c) {
            auto row = db::TracksCompanion::insert(t.id, t.location, 1000, 2000, t.title, t.albumId,
                                                   QStringLiteral("flac"), 5000);
            row.durationMs = t.durationMs;
            db::insertRow<db::TracksTable>(c, row);
            // The list index is stored with each artist and carries the credit order: {"ar_2",
            // "ar_1"} gives ar_2 index 0 and ar_1 index 1.
            for (qsizetype i = 0; i < t.artistIds.size(); ++i) {
                db::insertRow<db::TrackArtistsTable>(
                    c, db::TrackArtistsCompanion::insert(t.id, t.artistIds[i], i));
            }
        });
    }

    void addAlbumRow(const QString& id, const QString& title, std::optional<QString> artwork) {
        write([=](db::Connection& c) {
            auto row = db::AlbumsCompanion::insert(id, title);
            row.artworkPath = artwork;
            db::insertRow<db::AlbumsTable>(c, row);
        });
    }

    void addArtistRow(const QString& id, const QString& name) {
        write([=](db::Connection& c) {
            // The id is passed again as the third value, so two artists with the same name still
            // differ in that column.
            db::insertRow<db::ArtistsTable>(c, db::ArtistsCompanion::insert(id, name, id));
        });
    }

    ServiceContainer container_;
    settings::MemoryPreferenceStore* prefs_ = nullptr;
    TempDir files_;
};

}  // namespace lumora::test
