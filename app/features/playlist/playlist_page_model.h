#pragma once

// The playlist page: one playlist followed from the library, its header texts, the
// artwork rule, the folder link and the menu's actions.

#include "data/providers/data_entries.h"
#include "domain/record_map.h"
#include "domain/records.h"
#include "l10n/app_localizations.h"

#include <chrono>

#include <QObject>
#include <QQmlParserStatus>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace lumora {
class ServiceContainer;
}

namespace lumora::features {

class PlaylistFlows;

// The album artworks of the first four distinct albums of the playlist's tracks, in
// playlist order; none (the playlist's own artwork) while there are fewer than four.
QList<ArtworkRef> playlistArtworkGrid(const QStringList& trackIds, const RecordMap<Track>& tracks,
                                      const QHash<QString, Album>& albums);

// "52 min", "1 hr 5 min" / "52 phút", "1 giờ 5 phút".
QString formatTotalDuration(const l10n::AppLocalizations& l10n, std::chrono::milliseconds total);

class PlaylistPageModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString playlistId READ playlistId WRITE setPlaylistId NOTIFY changed FINAL)
    // The page's route parameters: the playlist is "id".
    Q_PROPERTY(QVariantMap params READ params WRITE setParams NOTIFY changed FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
    Q_PROPERTY(bool found READ found NOTIFY changed FINAL)
    Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
    Q_PROPERTY(QString meta READ meta NOTIFY changed FINAL)
    Q_PROPERTY(QStringList trackIds READ trackIds NOTIFY changed FINAL)
    Q_PROPERTY(bool linked READ linked NOTIFY changed FINAL)
    Q_PROPERTY(QString linkedFolder READ linkedFolder NOTIFY changed FINAL)
    Q_PROPERTY(QString linkedFolderName READ linkedFolderName NOTIFY changed FINAL)
    Q_PROPERTY(QString artworkSeed READ artworkSeed NOTIFY changed FINAL)
    Q_PROPERTY(QString artworkPath READ artworkPath NOTIFY changed FINAL)
    // Four { seed, path } when the grid shows, else empty.
    Q_PROPERTY(QVariantList artworkGrid READ artworkGrid NOTIFY changed FINAL)

public:
    explicit PlaylistPageModel(QObject* parent = nullptr);
    PlaylistPageModel(ServiceContainer& services, QObject* parent = nullptr);
    ~PlaylistPageModel() override;

    QString playlistId() const { return id_; }
    void setPlaylistId(const QString& id);
    QVariantMap params() const { return {{QStringLiteral("id"), id_}}; }
    void setParams(const QVariantMap& params) { setPlaylistId(params.value(QStringLiteral("id")).toString()); }
    bool loading() const;
    bool found() const;
    QString name() const;
    QString meta() const;
    QStringList trackIds() const;
    bool linked() const;
    QString linkedFolder() const;
    QString linkedFolderName() const;
    QString artworkSeed() const;
    QString artworkPath() const;
    QVariantList artworkGrid() const;

    std::optional<Playlist> playlist() const;

    void classBegin() override;
    void componentComplete() override {}

    // The menu: rename, unlink (linked only), delete.
    Q_INVOKABLE void showMenu(QObject* opener);
    Q_INVOKABLE void rename();
    Q_INVOKABLE void unlink();
    // Deletes after the confirmation and, while this page lives, goes to the tab's root.
    Q_INVOKABLE void remove();

signals:
    void changed();

private:
    void bind();

    ServiceContainer* services_ = nullptr;
    QString id_;
    // The playlist's own watch: its first answer also tells a missing playlist apart
    // from one still loading.
    Subscription watch_;
    bool loaded_ = false;
    std::optional<Playlist> playlist_;
    std::unique_ptr<QObject> listening_;
};

}  // namespace lumora::features
