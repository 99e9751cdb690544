#pragma once

// The name edit sheet's body: an alternative display name and the Han-Viet reading of
// one track, album or artist. The reading's field follows the stored reading until the
// user types in it; Save writes only what the user changed.

#include "domain/display_name.h"
#include "domain/repositories.h"
#include "l10n/app_localizations.h"
#include "ui/sheets/library_dialogs.h"
#include "ui/sheets/track_actions.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

namespace lumora {
class ServiceContainer;
}

namespace lumora::features {

class NameEditBody final : public ui::DialogModel {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString entityId READ entityId CONSTANT FINAL)
    Q_PROPERTY(QString entityType READ entityType CONSTANT FINAL)
    Q_PROPERTY(QString originalName READ originalName CONSTANT FINAL)
    Q_PROPERTY(QString kindWord READ kindWord CONSTANT FINAL)
    // The given artists the library knows, shown after the kind word.
    Q_PROPERTY(QStringList knownArtistIds READ knownArtistIds NOTIFY changed FINAL)
    Q_PROPERTY(QString artworkSeed READ artworkSeed CONSTANT FINAL)
    Q_PROPERTY(QString artworkPath READ artworkPath CONSTANT FINAL)
    Q_PROPERTY(bool circle READ circle CONSTANT FINAL)
    Q_PROPERTY(QString alt READ alt WRITE setAlt NOTIFY changed FINAL)
    Q_PROPERTY(QString hanViet READ hanViet WRITE setHanViet NOTIFY changed FINAL)
    // "auto", "edited" or "" (no tag).
    Q_PROPERTY(QString tag READ tag NOTIFY changed FINAL)
    Q_PROPERTY(QString tagText READ tagText NOTIFY changed FINAL)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed FINAL)
    Q_PROPERTY(bool canReset READ canReset NOTIFY changed FINAL)
    Q_PROPERTY(bool saving READ saving NOTIFY changed FINAL)
    // [{ id, name, artworkSeed, artworkPath }] of the given artists.
    Q_PROPERTY(QVariantList artists READ artists NOTIFY changed FINAL)

public:
    // Opens another sheet (an artist's) above this one.
    using OpenNested = std::function<void(const ui::NameEditRequest&)>;

    NameEditBody(ServiceContainer& services, ui::NameEditRequest request, OpenNested openNested);

    QString title() const;
    QString entityId() const { return request_.entityId; }
    QString entityType() const { return nameEntityTypeName(request_.type); }
    QString originalName() const { return request_.originalName; }
    QString kindWord() const;
    QStringList knownArtistIds() const;
    QString artworkSeed() const { return artwork_.seed; }
    QString artworkPath() const { return artwork_.uri.value_or(QString()); }
    bool circle() const noexcept { return request_.type == NameEntityType::artist; }

    QString alt() const { return alt_; }
    void setAlt(const QString& text);
    QString hanViet() const { return hanViet_; }
    // Typing: marks the reading as touched.
    void setHanViet(const QString& text);

    bool storedEdited() const;
    bool edited() const;
    bool automatic() const;
    bool resettable() const { return storedEdited() || touched_; }
    bool touched() const noexcept { return touched_; }
    QString tag() const;
    QString tagText() const;
    bool canConfirm() const { return automatic(); }
    bool canReset() const { return resettable(); }
    bool saving() const noexcept { return saving_; }
    QVariantList artists() const;

    Q_INVOKABLE void confirm();
    Q_INVOKABLE void reset();
    // Writes what changed, then closes; a failed write leaves the sheet open.
    Q_INVOKABLE void save();
    Q_INVOKABLE void cancel() { emit closeRequested(); }
    Q_INVOKABLE void copyOriginal() const;
    Q_INVOKABLE void openArtist(int index);

signals:
    void changed();
    // A write failed; the sheet stays open.
    void saveFailed();

protected:
    void answer() override {}

private:
    std::optional<NameOverride> stored() const;
    QString storedReading() const;
    void follow();
    void writeReading();
    // Logs a failed name write and tells the user.
    void writeFailed(const char* step, const QString& error);

    ServiceContainer& services_;
    ui::NameEditRequest request_;
    OpenNested openNested_;
    l10n::AppLocalizations l10n_;
    ArtworkRef artwork_;
    QString alt_;
    QString hanViet_;
    bool touched_ = false;
    bool altTouched_ = false;
    bool saving_ = false;
};

}  // namespace lumora::features
