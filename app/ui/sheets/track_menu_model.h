#pragma once

#include "ui/sheets/sheet_models.h"
#include "ui/sheets/track_actions.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlParserStatus>

#include <optional>

namespace lumora {
class ServiceContainer;
}

namespace lumora::ui {

// The track menu's view model (showTrackMenu): open() takes the snapshot of the menu's
// context (the liked state read once, the origin defaulting from the playlist id) and
// lists the registry's visible actions; trigger() runs one after the menu has closed.
// The model is the menu's view: actions it triggers end with it, and answers that arrive
// after it is gone show nothing.
class TrackMenuModel : public QAbstractListModel, public QQmlParserStatus, public TrackMenuView {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString trackId READ trackId NOTIFY opened FINAL)
    Q_PROPERTY(QString artworkSeed READ artworkSeed NOTIFY opened FINAL)
    Q_PROPERTY(QString artworkPath READ artworkPath NOTIFY opened FINAL)
    Q_PROPERTY(int count READ count NOTIFY opened FINAL)
    // The view that opened the menu (a row, a page); once it is gone no action runs and no
    // answer shows. Unset: the model itself.
    Q_PROPERTY(QObject* opener READ opener WRITE setOpener NOTIFY openerChanged FINAL)

public:
    enum Role {
        LabelRole = Qt::UserRole + 1,
        IconRole,
        IconOutlinedRole,
        HighlightedRole,
        KeyRole
    };
    Q_ENUM(Role)

    explicit TrackMenuModel(QObject* parent = nullptr);
    explicit TrackMenuModel(ServiceContainer& services, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(actions_.size()); }

    void open(const Track& track, std::optional<TrackMenuOrigin> origin = std::nullopt,
              std::optional<QString> playlistId = std::nullopt,
              std::optional<int> playlistIndex = std::nullopt,
              std::function<void()> onNavigate = {});
    // From QML: the track by id (false, nothing opened, for an unknown track), the origin
    // by name ("" for the default), "" for no playlist and a negative index for none.
    // Navigating actions emit navigating() first.
    Q_INVOKABLE bool open(const QString& trackId, const QString& origin = {},
                          const QString& playlistId = {}, int playlistIndex = -1);

    // Runs the action of a row (the menu has closed).
    Q_INVOKABLE void trigger(int row);
    // The visible actions as action-sheet items, each triggering its action.
    QList<ActionItem> actionItems();

    const TrackActionContext& context() const noexcept { return context_; }
    QString trackId() const { return context_.track.id; }
    QString artworkSeed() const { return artwork_.seed; }
    QString artworkPath() const { return artwork_.uri.value_or(QString()); }

    QObject* opener() const { return opener_; }
    void setOpener(QObject* opener);

    // TrackMenuView
    QObject* lifetime() override { return hasOpener_ ? opener_.data() : this; }
    void showTrackInfo(const Track& track, const std::function<void()>& onNavigate) override;
    // Shown by the application's notices (when the container has them) and told to the view.
    void showNotice(const QString& text) override;

    void classBegin() override;
    // QML: binds to the engine's container, at whichever of the two calls finds it.
    void componentComplete() override { classBegin(); }

signals:
    void opened();
    void openerChanged();
    void navigating();
    // onNavigate: the menu's, for the sheet's own navigation.
    void trackInfoRequested(const QString& trackId, const std::function<void()>& onNavigate);
    void noticeRequested(const QString& text);

private:
    l10n::AppLocalizations localizations() const;

    ServiceContainer* services_ = nullptr;
    QPointer<QObject> opener_;
    bool hasOpener_ = false;
    TrackActionContext context_;
    QList<TrackAction> actions_;
    ArtworkRef artwork_;
};

}  // namespace lumora::ui
