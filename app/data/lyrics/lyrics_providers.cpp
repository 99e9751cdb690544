/*
 * Keeps the lyrics and timing offset of the playing track up to date and wires the lyrics services
 * into the container. A change of track or of the revision makes CurrentLyrics start over: it
 * looks up the track, loads its lyrics, then preloads the next track's. Answers arrive through
 * callbacks, so both watchers number their requests and drop those that a newer one has overtaken.
 * A stored pick raises the revision, which is how it reaches the lyrics on screen.
 */
#include "data/lyrics/lyrics_providers.h"

#include "core/app_logger.h"
#include "core/service_container.h"
#include "core/settings/setting_notifier.h"
#include "domain/repositories.h"

#include <QPointer>

#include <cmath>
#include <memory>

namespace lumora {

int LyricsRevision::bump() {
    // The value is raised before the signal, so slots that run directly already read the new one.
    const int before = value_++;
    emit changed();
    return before;
}

std::optional<QString> nextTrackId(const QStringList& queueTrackIds, int currentIndex,
                                   LyricsRepeat repeat) {
    if (currentIndex < 0 || currentIndex >= queueTrackIds.size())
        return std::nullopt;
    if (repeat == LyricsRepeat::one)
        return queueTrackIds[currentIndex];
    // With 3 tracks and index 2 there is no index 3, so repeat all gives index 0 and repeat off
    // gives nothing.
    if (currentIndex + 1 < queueTrackIds.size())
        return queueTrackIds[currentIndex + 1];
    if (repeat == LyricsRepeat::all)
        return queueTrackIds.front();
    return std::nullopt;
}

TrackLookup trackLookupOf(CatalogRepository& catalog) {
    // Captures the catalogue by reference, so it must outlive the returned function.
    return [&catalog](const QString& id, QObject* receiver, Reply<std::optional<Track>> done) {
        catalog.track(id, receiver, std::move(done));
    };
}

// --- CurrentLyrics ---

CurrentLyrics::CurrentLyrics(LyricsRepository& repository, LyricsRevision& revision,
                             NowPlaying& nowPlaying, TrackLookup lookup, QObject* parent)
    : QObject(parent),
      repository_(repository),
      revision_(revision),
      nowPlaying_(nowPlaying),
      lookup_(std::move(lookup)) {
    connect(&nowPlaying_, &NowPlaying::changed, this, &CurrentLyrics::playerChanged);
    connect(&revision_, &LyricsRevision::changed, this, &CurrentLyrics::rebuild);
    rebuild();
}

// A signal that leaves the current id the same does not reload, even if that track starts again. A
// new next track matters only once the current load has finished; until then the load's own
// callback will read the latest one.
void CurrentLyrics::playerChanged() {
    if (nowPlaying_.currentTrackId() != trackId_) {
        rebuild();
        return;
    }
    if (followingNext_ && nowPlaying_.nextTrackId() != nextId_)
        preloadNext();
}

void CurrentLyrics::rebuild() {
    // The callbacks below compare this number before they touch any state. If track A gives way to
    // B while A is being looked up, A's answer finds a higher generation_ and is dropped.
    const quint64 generation = ++generation_;
    followingNext_ = false;
    trackId_ = nowPlaying_.currentTrackId();
    lyrics_.reset();
    loading_ = trackId_.has_value();
    // Listeners are told of the cleared state first, so the previous track's lyrics do not linger
    // during the load.
    emit changed();
    if (!trackId_)
        return;

    auto failed = [this](const QString& error) {
        appLogger().warning(QStringLiteral("Current lyrics failed"), error);
        publish(std::nullopt);
    };
    lookup_(*trackId_, this, [this, generation, failed](Result<std::optional<Track>> track) {
        if (generation != generation_)
            return;
        if (!track) {
            failed(track.error().message);
            return;
        }
        // Like a failed lookup, a missing record ends loading but leaves followingNext_ false, so
        // nothing is preloaded until a later rebuild gets through.
        if (!track->has_value()) {
            publish(std::nullopt);
            return;
        }
        repository_.load(**track, this, [this, generation](std::optional<Lyrics> lyrics) {
            if (generation != generation_)
                return;
            // Set even when the load found no lyrics: the next track is still worth preloading.
            followingNext_ = true;
            preloadNext();
            publish(std::move(lyrics));
        });
    });
}

void CurrentLyrics::preloadNext() {
    nextId_ = nowPlaying_.nextTrackId();
    // Tells requests apart within one generation, as the queue may change several times during a
    // track. It is raised even when there is no next track, so a pending lookup for an earlier
    // choice cannot start a preload. A failed lookup is dropped silently, since it does not affect
    // the lyrics shown.
    const quint64 counter = ++nextCounter_;
    if (!nextId_)
        return;
    const quint64 generation = generation_;
    lookup_(*nextId_, this, [this, generation, counter](Result<std::optional<Track>> track) {
        if (generation != generation_ || counter != nextCounter_ || !track || !track->has_value())
            return;
        repository_.preload(**track);
    });
}

void CurrentLyrics::publish(std::optional<Lyrics> lyrics) {
    lyrics_ = std::move(lyrics);
    loading_ = false;
    emit changed();
}

// --- CurrentLyricsOffset ---

CurrentLyricsOffset::CurrentLyricsOffset(LyricsPrefsRepository& prefs, NowPlaying& nowPlaying,
                                         QObject* parent)
    : QObject(parent), prefs_(prefs), nowPlaying_(nowPlaying) {
    // Only a new track id reloads the offset; queue changes would otherwise reset it to 0 for a
    // moment.
    connect(&nowPlaying_, &NowPlaying::changed, this, [this] {
        if (nowPlaying_.currentTrackId() != trackId_)
            rebuild();
    });
    rebuild();
}

// Numbers its requests as CurrentLyrics::rebuild does. The offset reads 0 while loading, and a
// failed read is logged and ends as 0 too, so loading_ does not stay set.
void CurrentLyricsOffset::rebuild() {
    const quint64 generation = ++generation_;
    trackId_ = nowPlaying_.currentTrackId();
    value_ = 0;
    loading_ = trackId_.has_value();
    emit changed();
    if (!trackId_)
        return;
    prefs_.get(*trackId_, this, [this, generation](Result<TrackLyricsPrefs> prefs) {
        if (generation != generation_)
            return;
        if (!prefs)
            appLogger().warning(QStringLiteral("Lyrics offset failed"), prefs.error().message);
        value_ = prefs ? prefs->offsetMs : 0;
        loading_ = false;
        emit changed();
    });
}

void CurrentLyricsOffset::set(int ms, QObject* receiver, Reply<void> done) {
    if (!trackId_) {
        // With no track to store for, done gets a success before set returns.
        done(Result<void>());
        return;
    }
    // The user's value wins over a stored one still on its way.
    ++generation_;
    loading_ = false;
    value_ = ms;
    emit changed();
    prefs_.setOffsetMs(*trackId_, ms, receiver, std::move(done));
}

// --- LyricsActions ---

LyricsActions::LyricsActions(LyricsRepository& repository, LyricsRevision& revision,
                             QObject* parent)
    : QObject(parent), repository_(repository), revision_(revision) {}

void LyricsActions::pickFile(const Track& track, QObject* receiver, Reply<bool> done) {
    // The answer may come after this object is gone; only the revision is needed then.
    QPointer<LyricsRevision> revision(&revision_);
    repository_.pickLyricsFile(track, receiver,
                               [revision, done = std::move(done)](Result<bool> picked) {
                                   // False or an error leaves the revision alone. The bump comes
                                   // before done, so changed() has already been emitted when the
                                   // caller hears of the pick.
                                   if (picked && *picked && revision)
                                       revision->bump();
                                   done(std::move(picked));
                               });
}

// --- text scale ---

double snapLyricsTextScale(double scale) noexcept {
    // Needed because rounding and clamp would both let NaN through.
    if (std::isnan(scale))
        return 1.0;
    // Counts tenths from the minimum: 1.23 is 4.3 steps above 0.8, rounds to 4 and gives 1.2.
    // Values out of range, infinities included, are brought to the nearer end by the clamp.
    const double snapped =
        kLyricsTextScaleMin + 0.1 * std::round((scale - kLyricsTextScaleMin) / 0.1);
    return std::clamp(snapped, kLyricsTextScaleMin, kLyricsTextScaleMax);
}

Result<void> setLyricsTextScale(settings::SettingNotifier& notifier, double scale) {
    // Adding up tenths in binary can leave a result slightly off 1.2; printing one decimal and
    // parsing it back gives the double closest to the tenth.
    const double tenth = QString::number(snapLyricsTextScale(scale), 'f', 1).toDouble();
    return notifier.set(settings::SettingValue(tenth));
}

// --- service entries ---

void declareLyricsServices(ServiceContainer& container, QString pickedCopiesDir) {
    container.declare<LyricsRevision>(
        [](ServiceContainer&) { return std::make_unique<LyricsRevision>(); });
    // The factory keeps its own copy of the directory. The repository receives preferences and
    // picker as plain pointers to container entries, so those must outlive it.
    container.declare<LyricsRepository>([dir = std::move(pickedCopiesDir)](ServiceContainer& c) {
        LyricsRepository::Parts parts;
        parts.pickedCopiesDir = dir;
        parts.prefs = &c.get<LyricsPrefsRepository>();
        parts.files = std::make_shared<LocalLyricsFileAccess>();
        parts.embedded = std::make_shared<TagLyricsReader>();
        // The picker is optional, so it is asked for only when declared; otherwise the repository
        // gets a null pointer.
        parts.picker = c.isDeclared<LyricsFilePicker>() ? &c.get<LyricsFilePicker>() : nullptr;
        return std::make_unique<LyricsRepository>(std::move(parts));
    });
    // Takes the revision from the same entry as CurrentLyrics below, which links a pick to the
    // reload.
    container.declare<LyricsActions>([](ServiceContainer& c) {
        return std::make_unique<LyricsActions>(c.get<LyricsRepository>(), c.get<LyricsRevision>());
    });
    container.declare<CurrentLyrics>([](ServiceContainer& c) {
        return std::make_unique<CurrentLyrics>(c.get<LyricsRepository>(), c.get<LyricsRevision>(),
                                               c.get<NowPlaying>(),
                                               trackLookupOf(c.get<CatalogRepository>()));
    });
    container.declare<CurrentLyricsOffset>([](ServiceContainer& c) {
        return std::make_unique<CurrentLyricsOffset>(c.get<LyricsPrefsRepository>(),
                                                     c.get<NowPlaying>());
    });
}

}  // namespace lumora
