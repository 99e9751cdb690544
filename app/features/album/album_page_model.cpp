/*
 * Turns an album id into a page: two reads, one for the album and one for its tracks, meet in
 * settle(), which sets the status and has rebuild() make the rows. rebuild() replaces the sections
 * of content_ and keeps shownIds_ in the same order as the rows, since rows play by index into
 * that list. Its contentChanged then carries the list on to the play buttons and the menu. Nothing
 * is read before bind(); changes of language, width or sort rebuild from the tracks already held,
 * while a library change that touches the album reads its tracks anew.
 */
#include "features/album/album_page_model.h"

#include "audio/player/queueing_player_controller.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "features/album/album_table_model.h"
#include "features/library/collection_format.h"
#include "features/library/page_menu.h"
#include "features/quality/quality_actions.h"
#include "l10n/language_controller.h"
#include "shell/typed_navigation.h"
#include "ui/context/app_context.h"
#include "ui/library/track_view_sources.h"
#include "ui/sheets/track_actions.h"
#include "ui/tracks/section_list_model.h"
#include "ui/tracks/track_list_model.h"

#include <QQmlEngine>

namespace lumora::album {
namespace {

// Each key is both handed out by menuItems() and compared in triggerMenuItem(), so the two must
// use the same constant.
const QString kAlbumMenuPlayKey = QStringLiteral("album-menu-play");
const QString kAlbumMenuShuffleKey = QStringLiteral("album-menu-shuffle");
const QString kAlbumMenuArtistKey = QStringLiteral("album-menu-artist");
const QString kAlbumMenuQualityKey = QStringLiteral("album-menu-check-quality");

}  // namespace

QVariant DiscHeadingModel::data(const QModelIndex& index, int role) const {
    // Turns away an invalid index and one outside the single row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == KeyRole)
        return key_;
    if (role == DiscTextRole)
        return text_;
    return {};
}

QHash<int, QByteArray> DiscHeadingModel::roleNames() const {
    return {{KeyRole, "key"}, {DiscTextRole, "discText"}};
}

AlbumPageModel::AlbumPageModel(QObject* parent)
    : QObject(parent),
      content_(new ui::SectionListModel(this)),
      playback_(new library::CollectionPlayback(this)) {
    // Sections of both kinds from the start, so a view learns every role name at once.
    auto* heading = new DiscHeadingModel({}, {}, this);
    auto* rows = new ui::TrackListModel(this);
    auto* table = new AlbumTableModel(rows, this);
    content_->appendSection(heading, discRowKind());
    content_->appendSection(table, tableTrackRowKind());
    // The later section goes first, so index 0 still names the heading. Sections leave content_
    // before they are deleted, and the table proxy is deleted before the rows it reads from.
    content_->removeSection(1);
    content_->removeSection(0);
    delete table;
    delete rows;
    delete heading;

    // The shown list and its context reach the page's play buttons as they change.
    for (auto signal : {&AlbumPageModel::albumIdChanged, &AlbumPageModel::statusChanged,
                        &AlbumPageModel::contentChanged})
        connect(this, signal, this, &AlbumPageModel::followPlayback);
    for (auto signal : {&AlbumPageModel::contentChanged, &AlbumPageModel::artistsChanged,
                        &AlbumPageModel::textsChanged})
        connect(this, signal, this, &AlbumPageModel::menuItemsChanged);
}

AlbumPageModel::~AlbumPageModel() = default;

// QML calls this once the initial properties are set, so albumId is normally known when bind()
// loads. A model already bound by hand stays as it is.
void AlbumPageModel::componentComplete() {
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(qmlEngine(this)))
        bind(context->services());
}

void AlbumPageModel::bind(ServiceContainer& services) {
    // Binding counts once; a second pass would register the listeners again.
    if (services_)
        return;
    services_ = &services;
    playback_->bind(services);
    const ui::TrackViewSources sources = ui::TrackViewSources::from(services);
    player_ = sources.player;
    artistsById_ = &services.get<ArtistsByIdEntry>();
    artistsById_->holder().listen(this, [this](const auto&) { emit artistsChanged(); });
    // A rescan that codes the album's files anew (another format, another name) shows here
    // as it does in the library.
    libraryTracks_ = sources.tracks;
    libraryChanges_.follow(sources.trackChanges);
    if (libraryTracks_)
        libraryTracks_->listen(this, [this](const ui::TrackMap& tracks) { followLibrary(tracks); });
    if (services.isDeclared<l10n::LanguageController>()) {
        language_ = &services.get<l10n::LanguageController>();
        // Disc heading texts are stored in their models as they are made, so new texts need a
        // rebuild and not just a signal.
        connect(language_, &l10n::LanguageController::languageChanged, this, [this] {
            emit textsChanged();
            rebuild();
        });
    }
    // Comes last: reads that already hold their answers settle within load(), which uses the
    // artists and the language set above.
    load();
}

void AlbumPageModel::editNames() {
    if (services_ && album_)
        ui::showAlbumNameEditor(*services_, *album_, this);
}

void AlbumPageModel::triggerMenuItem(const QString& key) {
    // Checked against the menu as it is now, so a key from an item that has since gone does
    // nothing.
    if (!library::holdsMenuItem(menuItems(), key))
        return;
    if (key == kAlbumMenuPlayKey) {
        playback_->play();
    } else if (key == kAlbumMenuShuffleKey) {
        playback_->shufflePlay();
    } else if (key == kAlbumMenuArtistKey) {
        if (services_ && services_->isDeclared<shell::TypedNavigation>())
            services_->get<shell::TypedNavigation>().openArtist(firstArtistId());
    } else if (key == kAlbumMenuQualityKey && services_) {
        // The item can be triggered without the menu having announced its opening; the action is
        // then made on the spot.
        if (!qualityAction_)
            prepareMenu();
        // Taken out and reset before it runs, so an action serves one tap and the callback does
        // not live in a member that may be replaced while it runs.
        const std::function<void()> run = std::move(qualityAction_->onTap);
        qualityAction_.reset();
        run();
    }
}

void AlbumPageModel::prepareMenu() {
    if (services_ && !albumId_.isEmpty())
        qualityAction_ = quality::qualityCheckAction(this, *services_, AlbumScope{albumId_});
}

// Built afresh on each call from the shown ids, the known artists and the album. Before anything
// is loaded the list is empty, so triggerMenuItem() accepts no key.
QVariantList AlbumPageModel::menuItems() const {
    const l10n::AppLocalizations l10n = localizations();
    QVariantList items;
    if (!shownIds_.isEmpty())
        items << library::menuItemsOf(
            l10n, {{"play_arrow", "controls.play", kAlbumMenuPlayKey},
                   {"shuffle", "collection.shufflePlay", kAlbumMenuShuffleKey}});
    if (!firstArtistId().isEmpty())
        items << library::menuItemsOf(
            l10n, {{"person", "tracks.action.goToArtist", kAlbumMenuArtistKey}});
    if (album_)
        items << library::menuItemsOf(
            l10n, {{"fact_check", "quality.action.check", kAlbumMenuQualityKey, true}});
    return items;
}

// Hands over ids, album id and title together, whichever of the connected signals fired. The title
// is empty while no album is held.
void AlbumPageModel::followPlayback() {
    playback_->setTrackIds(shownIds_);
    playback_->setContext(QStringLiteral("album"), albumId_, title());
}

// Before bind() this only stores the id, as load() returns without services; bind() then loads it.
void AlbumPageModel::setAlbumId(const QString& id) {
    if (id == albumId_)
        return;
    albumId_ = id;
    emit albumIdChanged();
    load();
}

// The sort is reset before the single rebuild at the end, so the new wide view is never built in
// the old order.
void AlbumPageModel::setWide(bool wide) {
    if (wide == wide_)
        return;
    wide_ = wide;
    emit wideChanged();
    // A new wide view starts in stored order.
    if (wide_ && sort_ != AlbumSort::trackNumber) {
        sort_ = AlbumSort::trackNumber;
        emit sortChanged();
        emit textsChanged();
    }
    rebuild();
}

void AlbumPageModel::setSort(int sort) {
    // Accepts 0 to 2 only, which keeps the cast below within the enumerators; 3 or -1 changes
    // nothing. In the narrow view the value is kept, but rebuild() does not sort by it.
    if (sort < 0 || sort > static_cast<int>(AlbumSort::duration) || sort == this->sort())
        return;
    sort_ = static_cast<AlbumSort>(sort);
    emit sortChanged();
    rebuild();
}

// The labels stand in the order of AlbumSort's values, so a label's index can be passed to
// setSort().
QStringList AlbumPageModel::sortLabels() const {
    const l10n::AppLocalizations l10n = localizations();
    return {l10n.text("albumPage.sort.trackNumber"), l10n.text("albumPage.sort.title"),
            l10n.text("albumPage.sort.duration")};
}

// Falls back to default localizations when no controller is declared or when it has been
// destroyed.
l10n::AppLocalizations AlbumPageModel::localizations() const {
    return language_ ? language_->localizations() : l10n::AppLocalizations();
}

void AlbumPageModel::load() {
    if (!services_)
        return;
    // Each load gives its listeners a context object of its own. On the first load the pointer is
    // null and the delete does nothing.
    delete readContext_;
    readContext_ = new QObject(this);
    album_.reset();
    tracks_.clear();
    // Must not stay Ready: settle() would otherwise take the new album's pending tracks for a
    // reload and keep the old page.
    status_ = Loading;
    albumRead_ = services_->get<AlbumByIdFamily>().read(albumId_);
    tracksRead_ = services_->get<TracksOfAlbumFamily>().read(albumId_);
    albumRead_->revision().listen(readContext_, [this](int) { settle(); });
    tracksRead_->revision().listen(readContext_, [this](int) { settle(); });
    // Called directly as well, so answers already there show without waiting for a revision.
    settle();
}

// Only the tracks are read again; the album read stays. The status stays Ready, which lets
// settle() keep the old rows while the answer is pending.
void AlbumPageModel::reloadTracks() {
    if (!services_ || status_ != Ready)
        return;
    // Afresh: another page of the album may hold the answer read before.
    tracksRead_ = services_->get<TracksOfAlbumFamily>().readAnew(albumId_);
    // settle() looks at the current members and not at the read that fired, so a late revision of
    // the replaced read would merely settle once more.
    tracksRead_->revision().listen(readContext_, [this](int) { settle(); });
    settle();
}

void AlbumPageModel::followLibrary(const ui::TrackMap& tracks) {
    // Asked before the status is checked, so the follower is handed each map even while the page
    // is not Ready.
    const bool touched = libraryChanges_.touched(
        tracks, [this](const Track& track) { return track.albumId == albumId_; });
    if (touched && status_ == Ready)
        reloadTracks();
}

// Needs both reads in place, so it runs only from load() on. It may run any number of times, as it
// works out the page from the reads' present state.
void AlbumPageModel::settle() {
    const auto& albumState = albumRead_->state();
    const auto& tracksState = tracksRead_->state();
    // A new read of the tracks keeps the page as it was until it answers.
    if (status_ == Ready && albumState && !tracksState)
        return;
    Status next = Loading;
    // Until both have answered the page stays Loading. A failed read and an album that does not
    // exist both end as NotFound; an album without tracks is still Ready.
    if (albumState && tracksState) {
        if (!albumState->ok() || !tracksState->ok()) {
            // If both reads failed, the album's error is the one logged.
            const Error& error = !albumState->ok() ? albumState->error() : tracksState->error();
            appLogger().warning(QStringLiteral("Album page: reading album %1 failed").arg(albumId_),
                                error.message);
            next = NotFound;
        } else if (!albumState->value()) {
            next = NotFound;
        } else {
            album_ = *albumState->value();
            tracks_ = tracksState->value();
            next = Ready;
        }
    }
    if (next != Ready) {
        album_.reset();
        tracks_.clear();
    }
    const bool statusChangedNow = next != status_;
    // Set before rebuild(), so handlers of contentChanged already see the new status;
    // statusChanged follows once the rows stand.
    status_ = next;
    rebuild();
    if (statusChangedNow)
        emit statusChanged();
    emit artistsChanged();
    emit textsChanged();
}

std::optional<player::PlayContext> AlbumPageModel::playContext() const {
    if (!album_)
        return std::nullopt;
    return player::PlayContext{player::PlayContextType::Album, album_->id, album_->title};
}

// Makes all rows anew from tracks_, wide_ and sort_. Without tracks there are no groups, so
// content_ ends up empty.
void AlbumPageModel::rebuild() {
    const l10n::AppLocalizations l10n = localizations();
    // Old blocks go before the new ones are made, while no view reads a stale row.
    while (content_->sectionCount() > 0)
        content_->removeSection(content_->sectionCount() - 1);
    // Deleted later and not at once, so a call still running inside one of them can finish.
    for (QObject* section : sections_)
        section->deleteLater();
    // Both vectors hold plain pointers to the models just given up, so they are cleared together.
    sections_.clear();
    blocks_.clear();

    // The narrow list ignores sort_ and keeps the delivered order.
    const QList<Track> sorted = wide_ ? sortAlbumTracks(tracks_, sort_) : tracks_;
    QList<DiscGroup> groups;
    if (!wide_ || sort_ == AlbumSort::trackNumber)
        groups = discGroupsOf(sorted);
    else if (!sorted.isEmpty())
        groups.append({0, 0, sorted});
    // Taken from the groups and not from sorted: if discs are mixed in the delivered order, only
    // the joined groups match the rows on screen.
    shown_ = inGroupOrder(groups);
    shownIds_.clear();
    for (const Track& track : shown_)
        shownIds_ << track.id;

    const ui::TrackViewSources sources =
        services_ ? ui::TrackViewSources::from(*services_) : ui::TrackViewSources{};
    // One disc needs no heading, whatever its number.
    const bool headings = groups.size() >= 2;
    // Under title or duration order the stored numbers would jump about, so rows count 1, 2, 3
    // instead.
    const bool ownNumbers = !wide_ || sort_ == AlbumSort::trackNumber;
    for (const DiscGroup& group : groups) {
        if (headings) {
            auto* heading = new DiscHeadingModel(QStringLiteral("disc-%1").arg(group.disc),
                                                 l10n.count("albumPage.disc", group.disc), this);
            sections_.push_back(heading);
            content_->appendSection(heading, discRowKind());
        }
        auto* rows = new ui::TrackListModel(this);
        if (services_)
            rows->bind(sources);
        rows->setTracks(group.tracks);
        rows->setPlayContext(playContext());
        const int start = group.start;
        // start is fixed for this block, while ids and context are read when the row is played.
        // With 10 tracks on the first disc, row 2 of the second block plays index 12.
        rows->setPlayAction([this, start](int row) {
            if (player_)
                player_->playTracks(shownIds_, playContext(), start + row);
        });
        auto* block = new AlbumTableModel(rows, this);
        QList<int> numbers;
        for (const Track& track : group.tracks)
            numbers << track.trackNumber;
        // numbers must hold one entry per row, in the order of group.tracks.
        block->setNumbers(numbers, start, ownNumbers);
        // The proxy is listed before its source rows, so the deferred deletes take it first.
        sections_.push_back(block);
        sections_.push_back(rows);
        blocks_.push_back(block);
        content_->appendSection(block, wide_ ? tableTrackRowKind() : listTrackRowKind());
    }
    // Sent after all sections are in place, since followPlayback() and the menu read the new list
    // from here.
    emit contentChanged();
}

// Reads the headings back from the joined list, so it shows what a view would get. The role is
// found by name in content_'s own role table.
QStringList AlbumPageModel::discHeadings() const {
    QStringList out;
    for (int i = 0; i < content_->count(); ++i) {
        const QModelIndex at = content_->index(i);
        if (content_->data(at, ui::SectionListModel::RowKindRole).toString() == discRowKind())
            out << content_->data(at, content_->roleNames().key("discText")).toString();
    }
    return out;
}

// Ids without an entry in the artist map are left out, so the list can be shorter than the album's
// own. It is empty before bind() and while no album is held.
QVariantList AlbumPageModel::artists() const {
    QVariantList out;
    if (!album_ || !artistsById_)
        return out;
    const auto& byId = artistsById_->value();
    for (const QString& id : album_->albumArtistIds) {
        const auto it = byId.constFind(id);
        if (it == byId.cend())
            continue;
        out << QVariantMap{{QStringLiteral("id"), it->id}, {QStringLiteral("name"), it->name}};
    }
    return out;
}

// The first known artist, not always the first listed: with ids a and b and only b in the map,
// this gives b.
QString AlbumPageModel::firstArtistId() const {
    const QVariantList list = artists();
    return list.isEmpty() ? QString() : list.first().toMap().value(QStringLiteral("id")).toString();
}

QString AlbumPageModel::songCount() const {
    return library::songCountText(localizations(), tracks_.size());
}

QString AlbumPageModel::durationText() const {
    if (tracks_.isEmpty())
        return {};
    std::chrono::milliseconds total{0};
    // Summed in full before formatting, so no rounding builds up from track to track.
    for (const Track& track : tracks_)
        total += track.duration;
    return library::formatTotalDuration(localizations(), total);
}

QString AlbumPageModel::metaText() const {
    if (!album_)
        return {};
    // A missing year becomes an empty string in the list passed on.
    const QString year = album_->year ? QString::number(*album_->year) : QString();
    return library::joinMeta(
        QStringList{localizations().text("albumPage.album"), year, songCount(), durationText()});
}

QString AlbumPageModel::kickerText() const {
    if (!album_)
        return {};
    const QString year = album_->year ? QString::number(*album_->year) : QString();
    return library::joinMeta(QStringList{localizations().text("albumPage.album"), year});
}

QString AlbumPageModel::countText() const {
    if (!album_)
        return {};
    return library::joinMeta(QStringList{songCount(), durationText()});
}

// Follows the shown order, so changing the sort can change the format.
ui::AudioFormatValue AlbumPageModel::firstFormat() const {
    return shown_.isEmpty() ? ui::AudioFormatValue() : ui::AudioFormatValue(shown_.first().format);
}

ui::SectionListModel* AlbumPageModel::content() const {
    return content_;
}

}  // namespace lumora::album
