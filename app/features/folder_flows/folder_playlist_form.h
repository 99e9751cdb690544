#pragma once

#include "data/local/scan/folder_quick_count.h"
#include "domain/search_results.h"
#include "l10n/app_localizations.h"
#include "ui/sheets/library_dialogs.h"

#include <QString>

#include <functional>
#include <optional>

namespace lumora::features {

struct FolderPlaylistChoice {
    bool enabled = true;
    FolderPlaylistMode mode = FolderPlaylistMode::single;
    QString name;  // trimmed

    friend bool operator==(const FolderPlaylistChoice&, const FolderPlaylistChoice&) = default;
};

// The folder-playlist form: whether to make playlists (only asked when adding a folder),
// one for the whole folder or one per subfolder, and the single playlist's name. The
// counts arrive later (setCounts); until then the form offers the single mode alone.
// Answers the choice when confirmed, none when cancelled or dismissed.
class FolderPlaylistForm final : public ui::DialogModel {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString folderName READ folderName CONSTANT FINAL)
    Q_PROPERTY(QString shortPath READ shortPath CONSTANT FINAL)
    Q_PROPERTY(bool adding READ adding CONSTANT FINAL)
    Q_PROPERTY(QString confirmLabel READ confirmLabel CONSTANT FINAL)
    Q_PROPERTY(QString summary READ summary NOTIFY changed FINAL)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY changed FINAL)
    Q_PROPERTY(bool showOptions READ showOptions NOTIFY changed FINAL)
    Q_PROPERTY(bool singleSelected READ singleSelected NOTIFY changed FINAL)
    Q_PROPERTY(QString singleDescription READ singleDescription NOTIFY changed FINAL)
    Q_PROPERTY(QString perSubDescription READ perSubDescription NOTIFY changed FINAL)
    Q_PROPERTY(bool showName READ showName NOTIFY changed FINAL)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed FINAL)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed FINAL)

public:
    using Done = std::function<void(std::optional<FolderPlaylistChoice>)>;

    FolderPlaylistForm(QString path, bool adding, bool initialEnabled,
                       l10n::AppLocalizations l10n, Done done);

    QString title() const;
    QString folderName() const;
    QString shortPath() const;
    bool adding() const noexcept { return adding_; }
    QString confirmLabel() const;

    void setCounts(const FolderQuickCount& counts);
    // Empty until the counts arrive.
    QString summary() const;

    bool enabled() const noexcept { return enabled_; }
    void setEnabled(bool enabled);
    bool hasSubfolders() const noexcept { return counts_ && !counts_->subfolders.isEmpty(); }
    FolderPlaylistMode effectiveMode() const noexcept {
        return hasSubfolders() ? mode_ : FolderPlaylistMode::single;
    }
    bool showOptions() const noexcept { return enabled_ && hasSubfolders(); }
    bool singleSelected() const noexcept { return effectiveMode() == FolderPlaylistMode::single; }
    QString singleDescription() const;
    QString perSubDescription() const;
    bool showName() const noexcept { return enabled_ && singleSelected(); }
    QString name() const { return name_; }
    void setName(const QString& name);
    bool canConfirm() const { return !showName() || !name_.trimmed().isEmpty(); }

    Q_INVOKABLE void selectSingle() { setMode(FolderPlaylistMode::single); }
    Q_INVOKABLE void selectPerSubfolder() { setMode(FolderPlaylistMode::perSubfolder); }
    void setMode(FolderPlaylistMode mode);
    // The confirm button (only while canConfirm).
    Q_INVOKABLE void confirm();
    // The name field's done key: confirms whatever the field holds.
    Q_INVOKABLE void submitName();
    Q_INVOKABLE void cancel() { emit closeRequested(); }

signals:
    void changed();

protected:
    void answer() override;

private:
    void finishWith();

    QString path_;
    bool adding_;
    l10n::AppLocalizations l10n_;
    bool enabled_;
    FolderPlaylistMode mode_ = FolderPlaylistMode::single;
    std::optional<FolderQuickCount> counts_;
    QString name_;
    std::optional<FolderPlaylistChoice> result_;
    Done done_;
};

}  // namespace lumora::features
