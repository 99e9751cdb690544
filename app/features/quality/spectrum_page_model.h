#pragma once

#include "audio/analysis/cancel_token.h"
#include "audio/analysis/lossless_analyzer.h"
#include "features/quality/quality_providers.h"
#include "features/quality/spectrum_data.h"
#include "l10n/app_localizations.h"
#include "ui/formats/audio_badges.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace lumora {
class ServiceContainer;
}

namespace lumora::quality {

enum class SpectrumPhase { loading, done, failed, unavailable };

// The page's column width for a window width: 1400 on a desktop window, 720 from 600,
// else 640.
double spectrumPageMaxWidth(double windowWidth) noexcept;

// The tiles' values of facts: cut-off, steepness, "E / B bit", holes with the language's
// percent sign.
QStringList spectrumTileValues(const QualityFacts& facts, l10n::Language language);

// Whether the "why" text is open: the user's choice, else open on a desktop window.
bool spectrumWhyExpanded(std::optional<bool> choice, bool wide) noexcept;

// One track's spectrum page (QML: SpectrumPageModel): a fresh analysis with a
// spectrogram on opening and on each run asked for, each cancelling the last; the
// picture made from it; the stored check shown until a fresh analysis arrives; and the
// track as the library holds it.
class SpectrumPageModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString trackId READ trackId WRITE setTrackId NOTIFY trackIdChanged FINAL)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY layoutChanged
                   FINAL)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged FINAL)
    Q_PROPERTY(double maxWidth READ maxWidth NOTIFY layoutChanged FINAL)
    // "loading", "done", "failed" or "unavailable".
    Q_PROPERTY(QString phase READ phaseName NOTIFY changed FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
    Q_PROPERTY(bool trackGone READ trackGone NOTIFY trackChanged FINAL)
    Q_PROPERTY(bool hasFacts READ hasFacts NOTIFY changed FINAL)
    Q_PROPERTY(lumora::quality::SpectrumData* data READ data CONSTANT FINAL)
    Q_PROPERTY(bool whyExpanded READ whyExpanded NOTIFY whyChanged FINAL)
    // The verdict's four tiles' values: cut-off, steepness, bits used, frames with holes.
    Q_PROPERTY(QStringList tileValues READ tileValues NOTIFY changed FINAL)
    // The track header's artwork and badge.
    Q_PROPERTY(QString artworkSeed READ artworkSeed NOTIFY trackChanged FINAL)
    Q_PROPERTY(QString artworkPath READ artworkPath NOTIFY trackChanged FINAL)
    Q_PROPERTY(lumora::ui::AudioFormatValue format READ format NOTIFY trackChanged FINAL)

public:
    explicit SpectrumPageModel(QObject* parent = nullptr);
    ~SpectrumPageModel() override;

    // Binds to the container and starts the first run once the track id is known.
    void bind(ServiceContainer& services);

    QString trackId() const { return trackId_; }
    void setTrackId(const QString& id);
    double windowWidth() const noexcept { return windowWidth_; }
    void setWindowWidth(double width);
    bool wide() const noexcept;
    double maxWidth() const noexcept { return spectrumPageMaxWidth(windowWidth_); }

    SpectrumPhase phase() const noexcept { return phase_; }
    QString phaseName() const;
    bool loading() const noexcept { return phase_ == SpectrumPhase::loading; }
    bool trackGone() const noexcept { return !track_.has_value(); }
    bool hasFacts() const noexcept { return latest_.has_value() || storedFacts_; }
    SpectrumData* data() noexcept { return &data_; }
    bool whyExpanded() const noexcept { return spectrumWhyExpanded(whyChoice_, wide()); }
    QStringList tileValues() const;
    QString artworkSeed() const { return artwork_.seed; }
    QString artworkPath() const { return artwork_.uri.value_or(QString()); }
    ui::AudioFormatValue format() const;
    const std::shared_ptr<audio::CancelToken>& token() const noexcept { return token_; }

    // Cancels the run before, then analyses the track again; earlier results stay until
    // a success replaces them.
    Q_INVOKABLE void run();
    Q_INVOKABLE void toggleWhy();

    void classBegin() override;
    void componentComplete() override;

signals:
    void trackIdChanged();
    void layoutChanged();
    void changed();
    void trackChanged();
    void whyChanged();

private:
    void updateTrack();
    void watchCheck();
    void analysed(const std::shared_ptr<audio::CancelToken>& token,
                  audio::LosslessAnalysisResult result);
    void setPhase(SpectrumPhase phase);

    ServiceContainer* services_ = nullptr;
    bool complete_ = false;
    QString trackId_;
    double windowWidth_ = 0;
    SpectrumPhase phase_ = SpectrumPhase::loading;
    std::shared_ptr<audio::CancelToken> token_;
    std::optional<LosslessAnalysis> latest_;
    bool storedFacts_ = false;
    std::optional<bool> whyChoice_;
    l10n::Language language_ = l10n::Language::english;
    std::optional<Track> track_;
    ArtworkRef artwork_;
    std::shared_ptr<TrackQualityEntry> check_;
    std::unique_ptr<QObject> watching_;
    SpectrumData data_;
};

}  // namespace lumora::quality
