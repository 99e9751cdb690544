#pragma once

// The quality page's scope picker: the whole library, or one album, folder or playlist
// with songs to check, each with how many are checked and suspicious, searched by name.

#include "domain/quality.h"
#include "features/folders/folder_entries.h"
#include "features/quality/quality_scope_options.h"
#include "l10n/app_localizations.h"
#include "ui/sheets/library_dialogs.h"
#include "ui/tracks/keyed_list_model.h"

#include <QAbstractListModel>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumora {
class AlbumsEntry;
class DisplayNameSettingsEntry;
class NameOverridesEntry;
class PlaylistsEntry;
class ServiceContainer;
}  // namespace lumora

namespace lumora::player {
class Clock;
class Timer;
}  // namespace lumora::player

namespace lumora::quality {

class QualityEntries;

using ScopePicked = std::function<void(std::optional<QualityScope>)>;

// Opens the picker over current: a dialog from 1024 pixels of window width ("qualityScopeDialog"),
// else a sheet ("qualityScopeSheet"). done gets the picked scope once the view has closed, or
// none when it closed without a pick; false (done never called) when no view shows dialogs.
bool showQualityScopePicker(ServiceContainer& services, const QualityScope& current,
                            ScopePicked done);

// The picker's rows, keyed by their scope.
class ScopeOptionRows final : public lumora::ui::KeyedListModel {
    Q_OBJECT
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        TitleRole,
        SecondaryRole,
        ArtworkSeedRole,
        ArtworkPathRole,
        FolderRole,
        PathTextRole,
        SubLineRole,
        SelectedRole,
    };

    struct Row {
        QString key;
        QString title;
        QString secondary;
        QString artworkSeed;
        QString artworkPath;
        bool folder = false;
        QString pathText;
        QString subLine;
        bool selected = false;

        friend bool operator==(const Row&, const Row&) = default;
    };

    using KeyedListModel::KeyedListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(std::vector<Row> rows);
    const std::vector<Row>& rows() const noexcept { return rows_; }

private:
    std::vector<Row> rows_;
};

// What the picker reads; the clock runs the search's debounce.
struct ScopePickerSources {
    AlbumsEntry& albums;
    PlaylistsEntry& playlists;
    NameOverridesEntry* nameOverrides = nullptr;
    DisplayNameSettingsEntry* nameSettings = nullptr;
    // The kinds' statistics and the folders with songs, shared with the quality page.
    QualityEntries& entries;
    player::Clock& clock;
    l10n::AppLocalizations l10n;

    static ScopePickerSources of(ServiceContainer& services, player::Clock& clock);
};

// The picker's state (QML: QualityScopePickerModel): the listed kind, the search and the
// kept choices. The kind starts from the current scope and changes only by the segments;
// a kind change drops the pending search and clears the field.
class QualityScopePicker final : public lumora::ui::DialogModel {
    Q_OBJECT
    // "album", "folder" or "playlist".
    Q_PROPERTY(QString kind READ kind NOTIFY kindChanged FINAL)
    Q_PROPERTY(bool folders READ folders NOTIFY kindChanged FINAL)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY kindChanged FINAL)
    // The text in place of an empty list; "" while choices show.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY listChanged FINAL)
    Q_PROPERTY(QAbstractListModel* options READ options CONSTANT FINAL)
    // The picker's own measures: the dialog's largest size, the title's and the segments'
    // text sizes, and a row's leading square.
    Q_PROPERTY(qreal dialogWidth READ dialogWidth CONSTANT FINAL)
    Q_PROPERTY(qreal dialogHeight READ dialogHeight CONSTANT FINAL)
    Q_PROPERTY(qreal titleSize READ titleSize CONSTANT FINAL)
    Q_PROPERTY(qreal segmentTextSize READ segmentTextSize CONSTANT FINAL)
    Q_PROPERTY(qreal leadingSize READ leadingSize CONSTANT FINAL)
    // A row's height over the list row extent: folders carry a path line.
    Q_PROPERTY(qreal rowScale READ rowScale NOTIFY kindChanged FINAL)
    // The sheet's share of the window's height.
    Q_PROPERTY(qreal sheetFraction READ sheetFraction CONSTANT FINAL)

public:
    static constexpr std::chrono::milliseconds kSearchDelay{250};

    QualityScopePicker(ScopePickerSources sources, QualityScope current, ScopePicked done);
    ~QualityScopePicker() override;

    QString kind() const { return scopeKindName(kind_); }
    QualityScopeKind kindValue() const noexcept { return kind_; }
    bool folders() const noexcept { return kind_ == QualityScopeKind::folder; }
    QString searchHint() const;
    QString emptyText() const;
    ScopeOptionRows* options() const noexcept { return rows_; }
    static constexpr qreal dialogWidth() noexcept { return 480; }
    static constexpr qreal dialogHeight() noexcept { return 620; }
    static constexpr qreal titleSize() noexcept { return 17; }
    static constexpr qreal segmentTextSize() noexcept { return 13; }
    static constexpr qreal leadingSize() noexcept { return 44; }
    qreal rowScale() const noexcept { return folders() ? 1.25 : 1.0; }
    static constexpr qreal sheetFraction() noexcept { return 0.82; }
    const QString& query() const noexcept { return query_; }
    bool searchPending() const noexcept;
    // How many times the list was filtered by a query.
    int filterCount() const noexcept { return filterCount_; }
    const QList<ScopeOption>& shown() const noexcept { return shown_; }

    // "All": the whole library at once.
    Q_INVOKABLE void pickAll();
    // A segment other than "All"; the current kind changes nothing.
    Q_INVOKABLE void setKind(const QString& kind);
    // Every change of the field's text.
    Q_INVOKABLE void searchEdited(const QString& text);
    Q_INVOKABLE void pick(int row);
    Q_INVOKABLE void cancel() { emit closeRequested(); }

signals:
    void kindChanged();
    void listChanged();
    // The field is to be emptied.
    void clearSearch();

protected:
    void answer() override;

private:
    void pickScope(const QualityScope& scope);
    void loadKind();
    void rebuild();
    QList<ScopeOption> choices() const;

    ScopePickerSources sources_;
    QualityScope current_;
    ScopePicked done_;
    QualityScopeKind kind_;
    QString text_;
    QString query_;
    std::unique_ptr<player::Timer> timer_;
    // The listed kind's entries, and the object their listeners live on: a kind change
    // drops both, while the page may keep the entries.
    std::shared_ptr<folders::RerunQuery<ScopeStatsList>> statsQuery_;
    std::shared_ptr<folders::RerunQuery<QList<FolderNode>>> foldersQuery_;
    std::unique_ptr<QObject> kindContext_;
    std::optional<ScopeStatsMap> stats_;
    int filterCount_ = 0;
    bool anyOffered_ = false;
    QList<ScopeOption> shown_;
    std::optional<QualityScope> picked_;
    ScopeOptionRows* rows_;
};

}  // namespace lumora::quality
