/*
 * Holds the editable state of a form with a second name and a reading for one track, album or
 * artist, and writes both to the repository. The fields are filled at construction; later changes
 * of the override map run follow(), which refreshes the reading until the user types in it. Saving
 * is a chain: the alternative name goes first, its success leads on to the reading, and the end of
 * the chain asks for the sheet to close. The two touched flags decide what is written, and the
 * properties that can vary share the one changed() signal.
 */
#include "features/names/name_edit_body.h"

#include "core/service_container.h"
#include "data/local/repositories/repository_providers.h"
#include "data/providers/data_entries.h"
#include "l10n/language_controller.h"
#include "ui/names/track_names.h"
#include "ui/sheets/flow_support.h"
#include "ui/sheets/notices.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace lumora::features {

using ui::flowFailed;

namespace {

ArtworkRef placeholder() {
    return ArtworkRef{QStringLiteral("unknown"), std::nullopt};
}

// A track is shown with its album's artwork, else that of its first artist, else the placeholder.
// With artists [a, b] and an unknown album, only a is tried; if a is unknown too, b is not looked
// at.
ArtworkRef headerArtwork(ServiceContainer& services, const ui::NameEditRequest& request) {
    const auto& albums = services.get<AlbumsByIdEntry>().value();
    const auto& artists = services.get<ArtistsByIdEntry>().value();
    switch (request.type) {
    case NameEntityType::album:
        if (const auto it = albums.find(request.entityId); it != albums.end())
            return it->artwork;
        return placeholder();
    case NameEntityType::artist:
        if (const auto it = artists.find(request.entityId); it != artists.end())
            return it->artwork;
        return placeholder();
    case NameEntityType::track: {
        const auto& tracks = services.get<TracksByIdEntry>().value();
        const auto track = tracks.find(request.entityId);
        if (track == tracks.end())
            return placeholder();
        if (const auto album = albums.find(track->albumId); album != albums.end())
            return album->artwork;
        if (!track->artistIds.isEmpty()) {
            if (const auto artist = artists.find(track->artistIds.front()); artist != artists.end())
                return artist->artwork;
        }
        return placeholder();
    }
    }
    return placeholder();
}

}  // namespace

// The artwork is built from request_, not from the parameter, which has been moved from by then.
// This relies on request_ being declared before artwork_ in the class, since members are
// initialised in that order.
NameEditBody::NameEditBody(ServiceContainer& services, ui::NameEditRequest request,
                           OpenNested openNested)
    : services_(services),
      request_(std::move(request)),
      openNested_(std::move(openNested)),
      l10n_(services.get<l10n::LanguageController>().localizations()),
      artwork_(headerArtwork(services, request_)) {
    // Filled once from what is stored now; none while the overrides load.
    if (const auto override = stored()) {
        alt_ = override->altName.value_or(QString());
        hanViet_ = override->hanViet.value_or(QString());
    }
    auto& overrides = services_.get<NameOverridesEntry>();
    // The map passed in is ignored: follow() reads again through stored(), which also checks that
    // the overrides are loaded.
    overrides.holder().listen(this, [this](const NameOverrideMap&) { follow(); });
    // knownArtistIds() and artists() look the artists up on each read, so announcing the change is
    // enough to refresh them. The header artwork is constant and stays as it was first found.
    services_.get<ArtistsByIdEntry>().holder().listen(
        this, [this](const QHash<QString, Artist>&) { emit changed(); });
}

// Empty while the overrides are loading as well as when there is none for this entity, so callers
// cannot tell the two apart.
std::optional<NameOverride> NameEditBody::stored() const {
    auto& overrides = services_.get<NameOverridesEntry>();
    if (!overrides.loaded())
        return std::nullopt;
    return ui::findOverride(overrides.value(), request_.entityId, request_.type);
}

QString NameEditBody::storedReading() const {
    const auto override = stored();
    return override ? override->hanViet.value_or(QString()) : QString();
}

// Once touched_ is set, a change in the store no longer replaces what the user typed. The
// alternative name is not followed at all. changed() is sent even if the text stays equal, because
// the tag and canReset() also depend on the stored edited flag.
void NameEditBody::follow() {
    if (!touched_) {
        const QString reading = storedReading();
        if (hanViet_ != reading)
            hanViet_ = reading;
    }
    emit changed();
}

QString NameEditBody::title() const {
    return l10n_.text("playlists.nameEdit.title");
}

QString NameEditBody::kindWord() const {
    switch (request_.type) {
    case NameEntityType::track: return l10n_.text("playlists.nameEdit.kindTrack");
    case NameEntityType::artist: return l10n_.text("playlists.nameEdit.kindArtist");
    case NameEntityType::album: return l10n_.text("playlists.nameEdit.kindAlbum");
    }
    return {};
}

QStringList NameEditBody::knownArtistIds() const {
    const auto& known = services_.get<ArtistsByIdEntry>().value();
    QStringList ids;
    for (const auto& artist : request_.artists) {
        if (known.contains(artist.id))
            ids.append(artist.id);
    }
    return ids;
}

// The early return keeps a field that writes back its own value from counting as typed.
// altTouched_ stays set when the user types the old name again; save() catches that by comparing
// with the stored name.
void NameEditBody::setAlt(const QString& text) {
    if (text == alt_)
        return;
    alt_ = text;
    altTouched_ = true;
    emit changed();
}

// Typing the stored reading back does not clear touched_, so save() still writes it; only reset()
// clears the flag.
void NameEditBody::setHanViet(const QString& text) {
    if (text == hanViet_)
        return;
    hanViet_ = text;
    touched_ = true;
    emit changed();
}

bool NameEditBody::storedEdited() const {
    const auto override = stored();
    return override && override->hanVietEdited;
}

// Typed text counts as edited at once, even when the field was cleared. A stored edit counts only
// while the field holds text.
bool NameEditBody::edited() const {
    return touched_ || (storedEdited() && !hanViet_.isEmpty());
}

// A reading of blanks only is neither automatic nor, unless typed or stored as edited, edited, so
// it gets no tag and cannot be confirmed.
bool NameEditBody::automatic() const {
    return !edited() && !hanViet_.trimmed().isEmpty();
}

QString NameEditBody::tag() const {
    if (automatic())
        return QStringLiteral("auto");
    if (edited())
        return QStringLiteral("edited");
    return {};
}

QString NameEditBody::tagText() const {
    if (automatic())
        return l10n_.text("playlists.nameEdit.auto");
    if (edited())
        return l10n_.text("playlists.nameEdit.edited");
    return {};
}

// Unlike knownArtistIds(), this keeps artists the library does not know: the name comes from the
// request and the artwork falls back to the placeholder. Rows keep the request's order, which
// openArtist() relies on for its index.
QVariantList NameEditBody::artists() const {
    const auto& known = services_.get<ArtistsByIdEntry>().value();
    QVariantList rows;
    for (const auto& artist : request_.artists) {
        const auto it = known.find(artist.id);
        const ArtworkRef art = it != known.end() ? it->artwork : placeholder();
        rows.append(QVariantMap{{QStringLiteral("id"), artist.id},
                                {QStringLiteral("name"), artist.name},
                                {QStringLiteral("artworkSeed"), art.seed},
                                {QStringLiteral("artworkPath"), art.uri.value_or(QString())}});
    }
    return rows;
}

void NameEditBody::writeFailed(const char* step, const QString& error) {
    ui::noticeFailedWrite(services_, "notices.nameFailed", QString::fromLatin1(step), error);
}

void NameEditBody::confirm() {
    if (!canConfirm())
        return;
    services_.get<NameOverrideRepository>().confirmHanViet(
        request_.type, request_.entityId, this, [this](Result<void> done) {
            if (!done.ok())
                writeFailed("Confirming the reading failed", done.error().message);
        });
}

void NameEditBody::reset() {
    if (!resettable())
        return;
    const bool wasStoredEdited = storedEdited();
    // Cleared before the write is started, so that follow() may take the new reading when the
    // override map changes.
    touched_ = false;
    if (wasStoredEdited) {
        // The new automatic reading reaches the field through the follow rule.
        services_.get<NameOverrideRepository>().resetHanViet(
            request_.type, request_.entityId, this, [this](Result<void> done) {
                if (!done.ok())
                    writeFailed("Resetting the reading failed", done.error().message);
            });
    } else {
        // Nothing is stored as edited, so no write is needed: the typed text is dropped for the
        // stored reading, or for an empty one.
        hanViet_ = storedReading();
    }
    emit changed();
}

void NameEditBody::save() {
    // A second call while a write is under way, or after the sheet has closed, does nothing.
    if (saving_ || isClosed())
        return;
    const auto override = stored();
    const QString storedAlt = override ? override->altName.value_or(QString()) : QString();
    // Trimmed before the comparison: " Abc " against a stored "Abc" writes nothing, while a field
    // of blanks becomes empty and is passed on as no name.
    const QString alt = alt_.trimmed();
    // Only a name the user typed is written: a field that started empty because the
    // overrides were still loading must not erase the stored name.
    if (altTouched_ && alt != storedAlt) {
        saving_ = true;
        emit changed();
        services_.get<NameOverrideRepository>().saveAltName(
            request_.type, request_.entityId,
            alt.isEmpty() ? std::nullopt : std::optional<QString>(alt), this,
            [this](Result<void> done) {
                if (!done.ok()) {
                    writeFailed("Saving the alternative name failed", done.error().message);
                    // Released so that the user can try again. The reading is not written after a
                    // failed name.
                    saving_ = false;
                    emit changed();
                    emit saveFailed();
                    return;
                }
                writeReading();
            });
        return;
    }
    writeReading();
}

// The last step of save(), reached directly or from the answer to the name write. touched_ and
// hanViet_ are read only here, so a reading typed while the name was being written is included.
void NameEditBody::writeReading() {
    if (!touched_) {
        saving_ = false;
        emit closeRequested();
        return;
    }
    saving_ = true;
    emit changed();
    services_.get<NameOverrideRepository>().setHanViet(
        request_.type, request_.entityId, hanViet_, this, [this](Result<void> done) {
            saving_ = false;
            emit changed();
            if (!done.ok()) {
                writeFailed("Saving the reading failed", done.error().message);
                emit saveFailed();
                return;
            }
            emit closeRequested();
        });
}

void NameEditBody::copyOriginal() const {
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(request_.originalName);
}

// The nested request carries no artists of its own, so the artist's sheet lists none.
void NameEditBody::openArtist(int index) {
    if (index < 0 || index >= request_.artists.size() || !openNested_)
        return;
    const auto& artist = request_.artists.at(index);
    openNested_(ui::NameEditRequest{artist.id, artist.name, NameEntityType::artist, {}});
}

}  // namespace lumora::features
