#pragma once

// The actions of the track menu as data: an ordered registry of TrackAction records, each
// deciding from the menu's TrackActionContext whether it is offered, how it is labelled
// and drawn and what it does. The registry is a container entry, so a build can replace
// or extend the actions without touching any menu.

#include "domain/display_name.h"
#include "domain/records.h"
#include "domain/track.h"
#include "l10n/app_localizations.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lumora {
class ServiceContainer;
}

namespace lumora::ui {

// Where a track menu was opened.
enum class TrackMenuOrigin { list, playlist, album, nowPlaying };

QString trackMenuOriginName(TrackMenuOrigin origin);  // "list", "playlist" …
std::optional<TrackMenuOrigin> trackMenuOriginFromName(const QString& name);

// A snapshot taken once per opening of the menu.
struct TrackActionContext {
    Track track;
    TrackMenuOrigin origin = TrackMenuOrigin::list;
    // Whether the track was liked when the menu opened; later changes do not show.
    bool liked = false;
    std::optional<QString> playlistId;
    std::optional<int> playlistIndex;
    // Given by a view that must be left before the application navigates elsewhere.
    std::function<void()> onNavigate;
};

// The origin a menu opened without one takes: playlist with a playlist id, else list.
TrackMenuOrigin defaultTrackMenuOrigin(const std::optional<QString>& playlistId);

// An icon of the Material Icons fonts by its ligature name, filled or outlined.
struct ActionIcon {
    QString name;
    bool outlined = false;

    friend bool operator==(const ActionIcon&, const ActionIcon&) = default;
};

// What an action reaches of the view that opened the menu. The view's life bounds the
// menu: an action chosen after it went away does not run, and an answer that arrives
// after that shows nothing.
class TrackMenuView {
public:
    virtual ~TrackMenuView() = default;
    // The object whose life is the view's.
    virtual QObject* lifetime() = 0;
    // Opens the track information sheet.
    virtual void showTrackInfo(const Track& track, const std::function<void()>& onNavigate) = 0;
    // A transient notice in place of the one on screen.
    virtual void showNotice(const QString& text) = 0;
};

struct TrackAction {
    using Predicate = std::function<bool(const TrackActionContext&)>;

    int order = 0;
    // Stable, kebab-case: the menu entry's element key.
    QString key;
    std::function<ActionIcon(const TrackActionContext&)> icon;
    std::function<QString(const l10n::AppLocalizations&, const TrackActionContext&)> label;
    Predicate isVisible = [](const TrackActionContext&) { return true; };
    // The action sheet draws a highlighted action's icon in primary.
    Predicate isHighlighted = [](const TrackActionContext&) { return false; };
    std::function<void(TrackMenuView&, ServiceContainer&, const TrackActionContext&)> run;
};

class TrackActionRegistry {
public:
    // Sorted by order, smaller first (equal orders keep their given order).
    explicit TrackActionRegistry(QList<TrackAction> actions);

    const QList<TrackAction>& actions() const noexcept { return actions_; }
    // The actions offered for context, in registry order.
    QList<TrackAction> visibleFor(const TrackActionContext& context) const;

private:
    QList<TrackAction> actions_;
};

// Ways to open the sheets of other areas, each declared as a container entry by the area
// that owns the sheet. An action that needs one stays hidden until it is declared.
struct AddToPlaylistOpener {
    std::function<void(const QStringList& trackIds, QObject* context)> open;
};

struct NameEditArtist {
    QString id;
    QString name;

    friend bool operator==(const NameEditArtist&, const NameEditArtist&) = default;
};
// What the display-name edit sheet opens on.
struct NameEditRequest {
    QString entityId;
    QString originalName;
    NameEntityType type = NameEntityType::track;
    QList<NameEditArtist> artists;  // a track's known artists, in its order

    friend bool operator==(const NameEditRequest&, const NameEditRequest&) = default;
};
struct NameEditOpener {
    std::function<void(const NameEditRequest& request, QObject* context)> open;
};

struct LyricsOptionsSheetOpener {
    std::function<void(QObject* context)> open;
};

struct SleepTimerSheetOpener {
    std::function<void(QObject* context)> open;
};

// The edit requests of the name editors: a track with its artists found in artists (read
// once, unknown ids skipped), an album, an artist.
NameEditRequest trackNameEditRequest(const Track& track, const QHash<QString, Artist>& artists);
NameEditRequest albumNameEditRequest(const Album& album);
NameEditRequest artistNameEditRequest(const Artist& artist);

// Open the name edit sheet through the container's NameEditOpener; false (nothing opens)
// while none is declared.
bool showTrackNameEditor(ServiceContainer& services, const Track& track, QObject* context);
bool showAlbumNameEditor(ServiceContainer& services, const Album& album, QObject* context);
bool showArtistNameEditor(ServiceContainer& services, const Artist& artist, QObject* context);

}  // namespace lumora::ui
