#pragma once

// The view models of the name views (TrackNameLines, EntityNameText, ArtistNamesText,
// NameDetailBlock) and watchResolvedName. Every displayed name of a track, album or
// artist goes through them, so the display mode, alternative names and readings apply
// everywhere at once. Their texts are styled text for a QML Text with
// `textFormat: Text.StyledText` (colours, weight and slant inside; font and size from
// the view's text style, at weight 400).

#include "domain/display_name.h"
#include "ui/library/track_view_sources.h"

#include <QColor>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace lumora::ui {

// The resolved name of one entity, watching only that entity's override and the display
// settings: changed() only when that name changes, never for another entity's override.
class ResolvedNameWatch final : public QObject {
    Q_OBJECT

public:
    ResolvedNameWatch(ValueHolder<NameOverrideMap>* overrides,
                      ValueHolder<DisplayNameSettings>* settings, NameEntityType type, QString id,
                      QString original, QObject* parent = nullptr);

    const ResolvedName& value() const noexcept { return value_; }
    NameEntityType type() const noexcept { return type_; }

    // Watches another entity (or the same one under another stored name).
    void setEntity(NameEntityType type, const QString& id, const QString& original);

signals:
    void changed();

private:
    ResolvedName resolve() const;
    void refresh();

    ValueHolder<NameOverrideMap>* overrides_;
    ValueHolder<DisplayNameSettings>* settings_;
    NameEntityType type_;
    QString id_;
    QString original_;
    std::optional<NameOverride> override_;
    ResolvedName value_;
};

std::unique_ptr<ResolvedNameWatch> watchResolvedName(const TrackViewSources& sources,
                                                     NameEntityType type, const QString& id,
                                                     const QString& originalName,
                                                     QObject* parent = nullptr);

// What the name view models share: the sources, bound from the engine's container when
// QML makes them, and one recomputation after any change they watch.
class NameViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    void bind(const TrackViewSources& sources);

    void classBegin() override;
    // QML: binds to the engine's container, at whichever of the two calls finds it.
    void componentComplete() override { classBegin(); }

protected:
    explicit NameViewModel(QObject* parent) : QObject(parent) {}

    const TrackViewSources& sources() const noexcept { return sources_; }
    const AppColors& colors() const;
    const DisplayNameSettings& displaySettings() const;
    const NameOverrideMap& overrides() const;
    const ArtistMap& artists() const;
    const TrackMap& tracks() const;
    // The track with the id in the library, else the current track's record kept after
    // the track left it; none.
    const Track* findTrack(const QString& id) const;
    // The artists with the ids, in their order, found in the library or among the kept
    // current track's; unknown ids skipped.
    QList<Artist> findArtists(const QStringList& ids) const;
    // Calls again whenever the kept current track's record changes.
    void watchCurrentTrack(const std::function<void()>& again);

    // Recomputes the outputs and announces those that changed.
    virtual void refresh() = 0;
    // Called once the sources are known, to watch more than the colours.
    virtual void watch() {}

private:
    TrackViewSources sources_;
    bool bound_ = false;
};

// The two lines of a track (TrackNameLines): the title line and the artists line of the
// track with the id, and the names tooltip. Empty for an unknown track.
class TrackNameLinesModel : public NameViewModel {
    Q_OBJECT
    Q_PROPERTY(QString trackId READ trackId WRITE setTrackId NOTIFY trackIdChanged FINAL)
    // The stored title in primary (the current track's row).
    Q_PROPERTY(
        bool highlighted READ highlighted WRITE setHighlighted NOTIFY highlightedChanged FINAL)
    Q_PROPERTY(QString titleText READ titleText NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString artistsText READ artistsText NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString tooltipText READ tooltipText NOTIFY textsChanged FINAL)

public:
    explicit TrackNameLinesModel(QObject* parent = nullptr) : NameViewModel(parent) {}

    QString trackId() const { return trackId_; }
    void setTrackId(const QString& id);
    bool highlighted() const { return highlighted_; }
    void setHighlighted(bool value);

    QString titleText() const { return title_; }
    QString artistsText() const { return artists_; }
    QString tooltipText() const { return tooltip_; }

signals:
    void trackIdChanged();
    void highlightedChanged();
    void textsChanged();

protected:
    void refresh() override;
    void watch() override;

private:
    QString trackId_;
    bool highlighted_ = false;
    QString title_;
    QString artists_;
    QString tooltip_;
};

// One name of a track, album or artist as a single text (EntityNameText).
class EntityNameModel : public NameViewModel {
    Q_OBJECT
    // "track", "artist" or "album".
    Q_PROPERTY(QString entityType READ entityType WRITE setEntityType NOTIFY entityChanged FINAL)
    Q_PROPERTY(QString entityId READ entityId WRITE setEntityId NOTIFY entityChanged FINAL)
    Q_PROPERTY(
        QString originalName READ originalName WRITE setOriginalName NOTIFY entityChanged FINAL)
    Q_PROPERTY(bool subtitle READ subtitle WRITE setSubtitle NOTIFY entityChanged FINAL)
    Q_PROPERTY(QString text READ text NOTIFY textChanged FINAL)

public:
    explicit EntityNameModel(QObject* parent = nullptr) : NameViewModel(parent) {}

    QString entityType() const { return nameEntityTypeName(type_); }
    void setEntityType(const QString& type);
    QString entityId() const { return id_; }
    void setEntityId(const QString& id);
    QString originalName() const { return original_; }
    void setOriginalName(const QString& name);
    bool subtitle() const { return subtitle_; }
    void setSubtitle(bool value);

    QString text() const { return text_; }
    const ResolvedName* resolved() const { return watch_ ? &watch_->value() : nullptr; }

signals:
    void entityChanged();
    void textChanged();

protected:
    void refresh() override;
    void watch() override;

private:
    void entityEdited();

    NameEntityType type_ = NameEntityType::track;
    QString id_;
    QString original_;
    bool subtitle_ = false;
    std::unique_ptr<ResolvedNameWatch> watch_;
    QString text_;
};

// The names of several artists as one text, always as a subtitle (ArtistNamesText).
// Unknown ids are left out.
class ArtistNamesModel : public NameViewModel {
    Q_OBJECT
    Q_PROPERTY(
        QStringList artistIds READ artistIds WRITE setArtistIds NOTIFY artistIdsChanged FINAL)
    Q_PROPERTY(QString text READ text NOTIFY textChanged FINAL)

public:
    explicit ArtistNamesModel(QObject* parent = nullptr) : NameViewModel(parent) {}

    QStringList artistIds() const { return ids_; }
    void setArtistIds(const QStringList& ids);
    QString text() const { return text_; }

signals:
    void artistIdsChanged();
    void textChanged();

protected:
    void refresh() override;
    void watch() override;

private:
    QStringList ids_;
    QString text_;
};

// The stacked names of a track's detail header (NameDetailBlock): the stored name, the
// alternative (or, without one, the reading), and the reading when it differs from the
// line above. The display mode does not matter here. An album's or artist's header
// (HeaderNames) sets entityType and gives the entity's id as trackId.
class NameDetailModel : public NameViewModel {
    Q_OBJECT
    // "track" (the default), "album" or "artist".
    Q_PROPERTY(QString entityType READ entityType WRITE setEntityType NOTIFY trackChanged FINAL)
    Q_PROPERTY(QString trackId READ trackId WRITE setTrackId NOTIFY trackChanged FINAL)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY trackChanged FINAL)
    Q_PROPERTY(QString originalText READ originalText NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString altText READ altText NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString readingText READ readingText NOTIFY textsChanged FINAL)
    // The shown lines as plain text joined by ", ", for assistive technology.
    Q_PROPERTY(QString spokenText READ spokenText NOTIFY textsChanged FINAL)

public:
    explicit NameDetailModel(QObject* parent = nullptr) : NameViewModel(parent) {}

    QString entityType() const;
    void setEntityType(const QString& type);
    QString trackId() const { return id_; }
    void setTrackId(const QString& id);
    QString title() const { return title_; }
    void setTitle(const QString& title);

    QString originalText() const { return texts_.original; }
    QString altText() const { return texts_.alt; }
    QString readingText() const { return texts_.reading; }
    QString spokenText() const;

signals:
    void trackChanged();
    void textsChanged();

protected:
    void refresh() override;
    void watch() override;

private:
    void trackEdited();

    NameEntityType type_ = NameEntityType::track;
    QString id_;
    QString title_;
    std::unique_ptr<ResolvedNameWatch> watch_;
    struct Texts {
        QString original;
        QString alt;
        QString reading;
        friend bool operator==(const Texts&, const Texts&) = default;
    } texts_;
};

}  // namespace lumora::ui
