/*
 * Keeps the displayed names current for QML and announces them only when they differ.
 * NameViewModel::bind stores the sources, lets the subclass subscribe in watch(), then calls
 * refresh(), which rebuilds the texts and compares them with the stored ones before emitting.
 * Setters and source changes lead to the same refresh(), so it can also run before bind. The
 * models of a single name hold a ResolvedNameWatch, which narrows the override map to one entity,
 * while the models that show artists subscribe to whole maps.
 */
#include "ui/names/name_views.h"

#include "ui/context/app_context.h"
#include "ui/names/track_names.h"
#include "ui/player/current_track_info.h"

#include <QQmlEngine>
#include <QStringList>
#include <QTextDocumentFragment>

namespace lumora::ui {

namespace {

}  // namespace

ResolvedNameWatch::ResolvedNameWatch(ValueHolder<NameOverrideMap>* overrides,
                                     ValueHolder<DisplayNameSettings>* settings,
                                     NameEntityType type, QString id, QString original,
                                     QObject* parent)
    : QObject(parent),
      overrides_(overrides),
      settings_(settings),
      type_(type),
      id_(std::move(id)),
      original_(std::move(original)) {
    // The override and the value are filled in before listening starts, so value() is usable at
    // once and the first notification has something to compare with.
    override_ = findOverride(valueOr(overrides_), id_, type_);
    value_ = resolve();
    if (overrides_) {
        overrides_->listen(this, [this](const NameOverrideMap& map) {
            std::optional<NameOverride> next = findOverride(map, id_, type_);
            // The whole map is announced on an edit to any entity; when this entity's own override
            // is the same as before, the work ends here without resolving the name again.
            if (next == override_)
                return;
            override_ = std::move(next);
            refresh();
        });
    }
    if (settings_)
        settings_->listen(this, [this](const DisplayNameSettings&) { refresh(); });
}

ResolvedName ResolvedNameWatch::resolve() const {
    return resolveName(original_, override_, valueOr(settings_));
}

void ResolvedNameWatch::refresh() {
    ResolvedName next = resolve();
    if (next == value_)
        return;
    // Stored before the signal, because the connected models read value() while handling
    // changed().
    value_ = std::move(next);
    emit changed();
}

void ResolvedNameWatch::setEntity(NameEntityType type, const QString& id, const QString& original) {
    if (type == type_ && id == id_ && original == original_)
        return;
    type_ = type;
    id_ = id;
    original_ = original;
    // The kept override belongs to the previous entity, so it has to be looked up again before
    // resolving. The listeners need no renewal: they read id_ and type_ at the time they run.
    override_ = findOverride(valueOr(overrides_), id_, type_);
    refresh();
}

std::unique_ptr<ResolvedNameWatch> watchResolvedName(const TrackViewSources& sources,
                                                     NameEntityType type, const QString& id,
                                                     const QString& originalName, QObject* parent) {
    return std::make_unique<ResolvedNameWatch>(sources.overrides, sources.names, type, id,
                                               originalName, parent);
}

// --- NameViewModel ---

void NameViewModel::bind(const TrackViewSources& sources) {
    if (bound_)
        return;
    // A second call returns above, so no source is subscribed to twice. The order below matters:
    // watch() reads sources_, and refresh() reads the name watch that watch() may have created.
    bound_ = true;
    sources_ = sources;
    if (sources_.colors)
        sources_.colors->listen(this, [this](const AppColors&) { refresh(); });
    watch();
    refresh();
}

void NameViewModel::classBegin() {
    // A bind made beforehand, with sources given directly, is kept and the engine's container is
    // not consulted.
    if (bound_)
        return;
    if (AppContext* context = AppContext::of(qmlEngine(this)))
        bind(TrackViewSources::from(context->services()));
}

const AppColors& NameViewModel::colors() const {
    return valueOr(sources_.colors);
}
const DisplayNameSettings& NameViewModel::displaySettings() const {
    return valueOr(sources_.names);
}
const NameOverrideMap& NameViewModel::overrides() const {
    return valueOr(sources_.overrides);
}
const ArtistMap& NameViewModel::artists() const {
    return valueOr(sources_.artists);
}
const TrackMap& NameViewModel::tracks() const {
    return valueOr(sources_.tracks);
}

// The pointer leads into the track map or the current track's record, so use it at once and do not
// keep it across a change of either.
const Track* NameViewModel::findTrack(const QString& id) const {
    const auto track = tracks().constFind(id);
    if (track != tracks().cend())
        return &*track;
    // Reached only when the library lacks the id, so the library's version of a track wins over
    // the kept record.
    if (sources_.current && sources_.current->value() && sources_.current->value()->track.id == id)
        return &sources_.current->value()->track;
    return nullptr;
}

QList<Artist> NameViewModel::findArtists(const QStringList& ids) const {
    const CurrentTrackInfo* kept =
        sources_.current && sources_.current->value() ? sources_.current->value().get() : nullptr;
    QList<Artist> out;
    // Each id is looked up on its own, so an id given twice yields its artist twice. With a in the
    // library, b only in the kept record and c in neither, the ids a, b, c give a, b.
    for (const QString& id : ids) {
        if (const auto artist = artists().constFind(id); artist != artists().cend()) {
            out << *artist;
        } else if (kept) {
            for (const Artist& known : kept->artists) {
                if (known.id == id) {
                    out << known;
                    break;
                }
            }
        }
    }
    return out;
}

void NameViewModel::watchCurrentTrack(const std::function<void()>& again) {
    if (sources_.current)
        connect(sources_.current, &ValueHolderBase::changed, this, again);
}

// --- TrackNameLinesModel ---

void TrackNameLinesModel::setTrackId(const QString& id) {
    if (id == trackId_)
        return;
    trackId_ = id;
    // The new id is stored before this signal, so handlers read it, but the texts are still the
    // old ones until refresh() announces them.
    emit trackIdChanged();
    refresh();
}

void TrackNameLinesModel::setHighlighted(bool value) {
    if (value == highlighted_)
        return;
    highlighted_ = value;
    emit highlightedChanged();
    refresh();
}

void TrackNameLinesModel::watch() {
    // A row depends on a title and several artists, so it recomputes after a change anywhere in
    // these maps; the comparison in refresh() keeps unrelated edits silent.
    const auto again = [this] { refresh(); };
    if (sources().tracks)
        connect(sources().tracks, &ValueHolderBase::changed, this, again);
    if (sources().artists)
        connect(sources().artists, &ValueHolderBase::changed, this, again);
    if (sources().overrides)
        connect(sources().overrides, &ValueHolderBase::changed, this, again);
    if (sources().names)
        connect(sources().names, &ValueHolderBase::changed, this, again);
    watchCurrentTrack(again);
}

void TrackNameLinesModel::refresh() {
    QString title;
    QString line2;
    QString tooltip;
    if (const Track* track = findTrack(trackId_)) {
        const TrackNames names =
            trackNames(*track, findArtists(track->artistIds), overrides(), displaySettings());
        title = titleLineText(colors(), names, highlighted_);
        line2 = artistsLineText(colors(), names);
        tooltip = nameTooltip(names.title);
    }
    // The three texts share one signal: a change in the tooltip alone announces all of them.
    if (title == title_ && line2 == artists_ && tooltip == tooltip_)
        return;
    title_ = std::move(title);
    artists_ = std::move(line2);
    tooltip_ = std::move(tooltip);
    emit textsChanged();
}

// --- EntityNameModel ---

void EntityNameModel::setEntityType(const QString& type) {
    const std::optional<NameEntityType> parsed = nameEntityTypeFromName(type);
    // A type name that cannot be parsed is ignored: the previous type stays and nothing is
    // emitted.
    if (!parsed || *parsed == type_)
        return;
    type_ = *parsed;
    entityEdited();
}

void EntityNameModel::setEntityId(const QString& id) {
    if (id == id_)
        return;
    id_ = id;
    entityEdited();
}

void EntityNameModel::setOriginalName(const QString& name) {
    if (name == original_)
        return;
    original_ = name;
    entityEdited();
}

void EntityNameModel::setSubtitle(bool value) {
    if (value == subtitle_)
        return;
    // Affects only the styling, so the name watch is left as it is.
    subtitle_ = value;
    emit entityChanged();
    refresh();
}

void EntityNameModel::entityEdited() {
    emit entityChanged();
    // If the resolved name changes, the watch's signal already runs refresh(), and the call below
    // then finds the same text and stays silent. Before bind there is no watch, and that call does
    // all the work.
    if (watch_)
        watch_->setEntity(type_, id_, original_);
    refresh();
}

void EntityNameModel::watch() {
    // The watch has two owners, this pointer and its QObject parent. That does not delete it
    // twice: members are destroyed before the QObject base deletes its children, and a destroyed
    // child leaves its parent's list.
    watch_ = watchResolvedName(sources(), type_, id_, original_, this);
    connect(watch_.get(), &ResolvedNameWatch::changed, this, [this] { refresh(); });
    // The mode lays the resolved name out.
    if (sources().names)
        connect(sources().names, &ValueHolderBase::changed, this, [this] { refresh(); });
}

void EntityNameModel::refresh() {
    // Until watch() has run, the name is resolved without an override.
    const ResolvedName name =
        watch_ ? watch_->value() : resolveName(original_, std::nullopt, displaySettings());
    QString next =
        entityNameText(colors(), name, displaySettings().mode, SpanOptions::asSubtitle(subtitle_));
    if (next == text_)
        return;
    text_ = std::move(next);
    emit textChanged();
}

// --- ArtistNamesModel ---

void ArtistNamesModel::setArtistIds(const QStringList& ids) {
    if (ids == ids_)
        return;
    ids_ = ids;
    emit artistIdsChanged();
    refresh();
}

void ArtistNamesModel::watch() {
    const auto again = [this] { refresh(); };
    if (sources().artists)
        connect(sources().artists, &ValueHolderBase::changed, this, again);
    if (sources().overrides)
        connect(sources().overrides, &ValueHolderBase::changed, this, again);
    if (sources().names)
        connect(sources().names, &ValueHolderBase::changed, this, again);
    watchCurrentTrack(again);
}

void ArtistNamesModel::refresh() {
    // Looks the artists up afresh each time, so an artist that enters or leaves the library
    // appears or disappears in the text.
    QString next = artistNamesText(colors(), findArtists(ids_), overrides(), displaySettings());
    if (next == text_)
        return;
    text_ = std::move(next);
    emit textChanged();
}

// --- NameDetailModel ---

QString NameDetailModel::entityType() const {
    return nameEntityTypeName(type_);
}

void NameDetailModel::setEntityType(const QString& type) {
    const std::optional<NameEntityType> parsed = nameEntityTypeFromName(type);
    if (!parsed || *parsed == type_)
        return;
    type_ = *parsed;
    trackEdited();
}

void NameDetailModel::setTrackId(const QString& id) {
    if (id == id_)
        return;
    id_ = id;
    trackEdited();
}

void NameDetailModel::setTitle(const QString& title) {
    if (title == title_)
        return;
    title_ = title;
    trackEdited();
}

void NameDetailModel::trackEdited() {
    emit trackChanged();
    // Same order as EntityNameModel::entityEdited: the watch is moved to the new entity first, so
    // refresh() does not read the old entity's name.
    if (watch_)
        watch_->setEntity(type_, id_, title_);
    refresh();
}

void NameDetailModel::watch() {
    // No separate subscription to the display settings is needed: the watch follows them for the
    // name itself, and the layout used in refresh() takes no mode.
    watch_ = watchResolvedName(sources(), type_, id_, title_, this);
    connect(watch_.get(), &ResolvedNameWatch::changed, this, [this] { refresh(); });
}

QString NameDetailModel::spokenText() const {
    QStringList lines;
    for (const QString& styled : {texts_.original, texts_.alt, texts_.reading}) {
        // The lines hold markup, so they are parsed back to plain text; simplified() then trims
        // them and folds runs of blanks. "Song", an empty alternative and "Reading" are spoken as
        // "Song, Reading".
        const QString plain = QTextDocumentFragment::fromHtml(styled).toPlainText().simplified();
        if (!plain.isEmpty())
            lines << plain;
    }
    return lines.join(QStringLiteral(", "));
}

void NameDetailModel::refresh() {
    const ResolvedName name =
        watch_ ? watch_->value() : resolveName(title_, std::nullopt, displaySettings());
    const DetailNameTexts detail = detailNameTexts(colors(), name);
    Texts next{detail.original, detail.alt, detail.reading};
    if (next == texts_)
        return;
    texts_ = std::move(next);
    emit textsChanged();
}

}  // namespace lumora::ui
