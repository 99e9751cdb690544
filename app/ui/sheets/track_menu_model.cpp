/*
 * Holds the menu for one track as a flat list that views read by role or take as ready-made sheet
 * items. Opening gathers a context and the registry's visible actions, swaps them in for the
 * previous rows and then announces the change. Labels, icons and highlights are computed from that
 * stored context whenever they are read, and running a row hands the same context to its action.
 * The service container comes from the constructor or the QML engine; without it the list stays
 * empty and no action runs.
 */
#include "ui/sheets/track_menu_model.h"

#include "core/service_container.h"
#include "data/local/repositories/repository_providers.h"
#include "data/providers/data_entries.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"
#include "ui/library/track_view_sources.h"
#include "ui/sheets/notices.h"

#include <QQmlEngine>

namespace lumora::ui {

TrackMenuModel::TrackMenuModel(QObject* parent) : QAbstractListModel(parent) {}

TrackMenuModel::TrackMenuModel(ServiceContainer& services, QObject* parent)
    : QAbstractListModel(parent), services_(&services) {}

void TrackMenuModel::classBegin() {
    // A container given to the constructor or found by an earlier call is kept, so the second call
    // from componentComplete() only matters when the first found none.
    if (services_)
        return;
    if (AppContext* context = AppContext::of(qmlEngine(this)))
        services_ = &context->services();
}

int TrackMenuModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : count();
}

QHash<int, QByteArray> TrackMenuModel::roleNames() const {
    return {{LabelRole, "label"},
            {IconRole, "icon"},
            {IconOutlinedRole, "iconOutlined"},
            {HighlightedRole, "highlighted"},
            {KeyRole, "key"}};
}

l10n::AppLocalizations TrackMenuModel::localizations() const {
    // Looked up on every call, so a label is worded in the language current when it is read.
    if (services_ && services_->isDeclared<l10n::LanguageController>())
        return services_->get<l10n::LanguageController>().localizations();
    return l10n::AppLocalizations();
}

QVariant TrackMenuModel::data(const QModelIndex& index, int role) const {
    // Rejects indexes of another model and rows past the end, which keeps the lookup in actions_
    // in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TrackAction& action = actions_[index.row()];
    switch (role) {
        case LabelRole:
            return action.label ? action.label(localizations(), context_) : QString();
        case IconRole:
            return action.icon ? action.icon(context_).name : QString();
        case IconOutlinedRole:
            return action.icon ? action.icon(context_).outlined : false;
        case HighlightedRole:
            return action.isHighlighted && action.isHighlighted(context_);
        case KeyRole:
            return action.key;
        default:
            return {};
    }
}

void TrackMenuModel::open(const Track& track, std::optional<TrackMenuOrigin> origin,
                          std::optional<QString> playlistId, std::optional<int> playlistIndex,
                          std::function<void()> onNavigate) {
    TrackActionContext context;
    context.track = track;
    // Must come before playlistId is moved from on the next line, since the default origin is
    // derived from it.
    context.origin = origin.value_or(defaultTrackMenuOrigin(playlistId));
    context.playlistId = std::move(playlistId);
    context.playlistIndex = playlistIndex;
    context.onNavigate = std::move(onNavigate);
    QList<TrackAction> actions;
    if (services_) {
        // Read once: liking elsewhere while the menu is open does not change it.
        if (services_->isDeclared<LikedTrackIdsEntry>())
            context.liked = services_->get<LikedTrackIdsEntry>().value().contains(track.id);
        // Without a registry the list stays empty, and the menu still opens with no rows.
        if (services_->isDeclared<TrackActionRegistry>())
            actions = services_->get<TrackActionRegistry>().visibleFor(context);
        artwork_ = trackArtwork(track, services_->get<AlbumsByIdEntry>().value(),
                                services_->get<ArtistsByIdEntry>().value());
    }
    const int before = count();
    // Qt needs a last row not below the first, so an empty list skips the removal; three old
    // actions remove rows 0 to 2.
    if (before > 0) {
        beginRemoveRows({}, 0, before - 1);
        actions_.clear();
        endRemoveRows();
    }
    // Replaced while the model has no rows, so no view can read an old action against the new
    // context.
    context_ = std::move(context);
    if (!actions.isEmpty()) {
        beginInsertRows({}, 0, static_cast<int>(actions.size()) - 1);
        actions_ = std::move(actions);
        endInsertRows();
    }
    // Comes last because it is the notify signal of the track, artwork and count properties, which
    // must already hold their new values.
    emit opened();
}

bool TrackMenuModel::open(const QString& trackId, const QString& origin, const QString& playlistId,
                          int playlistIndex) {
    if (!services_)
        return false;
    const TrackMap& tracks = services_->get<TracksByIdEntry>().value();
    const auto track = tracks.constFind(trackId);
    if (track == tracks.cend())
        return false;
    open(*track, trackMenuOriginFromName(origin),
         playlistId.isEmpty() ? std::nullopt : std::optional<QString>(playlistId),
         playlistIndex < 0 ? std::nullopt : std::optional<int>(playlistIndex),
         [this] { emit navigating(); });
    return true;
}

void TrackMenuModel::setOpener(QObject* opener) {
    // The pointer alone is not enough: after the opener is destroyed opener_ reads null while
    // hasOpener_ stays true, so setting null then must still go through to make the model its own
    // lifetime again.
    if (opener == opener_ && hasOpener_ == (opener != nullptr))
        return;
    opener_ = opener;
    hasOpener_ = opener != nullptr;
    emit openerChanged();
}

void TrackMenuModel::trigger(int row) {
    if (row < 0 || row >= count() || !services_ || (hasOpener_ && !opener_))
        return;
    // A copy, so the callable stays alive if running it reopens the menu and replaces actions_.
    const TrackAction action = actions_[row];
    if (action.run)
        action.run(*this, *services_, context_);
}

QList<ActionItem> TrackMenuModel::actionItems() {
    QList<ActionItem> items;
    const l10n::AppLocalizations l10n = localizations();
    for (int row = 0; row < count(); ++row) {
        const TrackAction& action = actions_[row];
        ActionItem item;
        item.icon = action.icon ? action.icon(context_) : ActionIcon{};
        item.label = action.label ? action.label(l10n, context_) : QString();
        item.highlighted = action.isHighlighted && action.isHighlighted(context_);
        item.key = action.key;
        // The item may outlive the model, so the tap checks a guarded pointer and then goes
        // through the checks in trigger().
        QPointer<TrackMenuModel> self(this);
        item.onTap = [self, row] {
            if (self)
                self->trigger(row);
        };
        items << item;
    }
    return items;
}

void TrackMenuModel::showTrackInfo(const Track& track, const std::function<void()>& onNavigate) {
    emit trackInfoRequested(track.id, onNavigate);
}

void TrackMenuModel::showNotice(const QString& text) {
    if (services_ && services_->isDeclared<Notices>())
        services_->get<Notices>().show(text);
    emit noticeRequested(text);
}

}  // namespace lumora::ui
