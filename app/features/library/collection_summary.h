#pragma once

// The meta line of a collection header, in the current language:
//
//   CollectionSummary {
//       id: summary
//       trackIds: page.trackIds
//       leadingParts: ["Album", "2019"]          // before the count
//   }
//   Text { text: summary.metaText }              // "Album · 2019 · 12 songs · 48 min"
//
// The total duration sums the ids' tracks as the track map holds them: an id without a
// track adds nothing, a repeated id counts each time; an empty list has no duration part.

#include "domain/record_map.h"
#include "features/library/collection_format.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>

#include <chrono>

namespace lumora {
class TracksByIdEntry;
struct Track;
}  // namespace lumora

namespace lumora::l10n {
class LanguageController;
}

namespace lumora::library {

std::chrono::milliseconds totalDurationOf(const QStringList& trackIds,
                                          const RecordMap<Track>& tracks);

class CollectionSummary : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QStringList trackIds READ trackIds WRITE setTrackIds NOTIFY trackIdsChanged FINAL)
    Q_PROPERTY(QStringList leadingParts READ leadingParts WRITE setLeadingParts NOTIFY
                   leadingPartsChanged FINAL)
    Q_PROPERTY(QString songCountText READ songCountText NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString durationText READ durationText NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString metaText READ metaText NOTIFY textsChanged FINAL)
    Q_PROPERTY(double totalDurationMs READ totalDurationMs NOTIFY textsChanged FINAL)

public:
    explicit CollectionSummary(QObject* parent = nullptr);
    ~CollectionSummary() override;

    void bind(TracksByIdEntry& tracks, l10n::LanguageController& language);

    QStringList trackIds() const { return trackIds_; }
    void setTrackIds(const QStringList& ids);
    QStringList leadingParts() const { return leadingParts_; }
    void setLeadingParts(const QStringList& parts);

    QString songCountText() const { return songCount_; }
    QString durationText() const { return duration_; }
    QString metaText() const { return meta_; }
    double totalDurationMs() const noexcept { return static_cast<double>(total_.count()); }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void trackIdsChanged();
    void leadingPartsChanged();
    void textsChanged();

private:
    void recompute();

    TracksByIdEntry* tracks_ = nullptr;
    QPointer<l10n::LanguageController> language_;
    QStringList trackIds_;
    QStringList leadingParts_;
    std::chrono::milliseconds total_{0};
    QString songCount_;
    QString duration_;
    QString meta_;
};

}  // namespace lumora::library
