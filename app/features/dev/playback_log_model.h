#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumora {
class PlaybackEventLog;
class ServiceContainer;
}  // namespace lumora
namespace lumora::ui {
class LibraryDialogs;
class Notices;
}

namespace lumora::dev {

// "lumora-playback-20260203-090507.log" for that local time.
QString playbackLogFileName(const QDateTime& localTime);
// "memory only (12 lines)", or the file's path and the count.
QString playbackLogHeader(const std::optional<QString>& path, qsizetype lines);
// "Copied 1 line", "Copied 12 lines".
QString playbackLogCopiedText(qsizetype lines);

// The playback log page (QML: PlaybackLogModel): the log's lines newest first, updated by
// ranges as lines come and go, with the header and the page's copy, save and clear. Its
// texts are English whatever the language.
class PlaybackLogModel : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString header READ header NOTIFY headerChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY headerChanged FINAL)

public:
    enum Role { LineRole = Qt::UserRole + 1 };

    explicit PlaybackLogModel(QObject* parent = nullptr);

    void bind(ServiceContainer& services);
    void bind(PlaybackEventLog& log, ui::Notices* notices, ui::LibraryDialogs* dialogs);

    QString header() const;
    int count() const noexcept { return static_cast<int>(shown_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The lines, oldest first, joined by line breaks onto the clipboard.
    Q_INVOKABLE void copy();
    // The save dialog, then the file: the lines and a final line break.
    Q_INVOKABLE void save();
    // Asks first; only a confirmation clears the log.
    Q_INVOKABLE void clear();

    // What save writes for the lines as they are now.
    QByteArray saveContent() const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void headerChanged();

private:
    void follow();
    void notify(const QString& text);
    void writeTo(const QString& path);

    QPointer<PlaybackEventLog> log_;
    QPointer<ui::Notices> notices_;
    QPointer<ui::LibraryDialogs> dialogs_;
    QStringList shown_;  // oldest first; row i shows shown_[count - 1 - i]
};

}  // namespace lumora::dev
