#pragma once

#include "domain/track.h"

#include <QColor>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace lumora {
class ServiceContainer;
}

namespace lumora::settings_views {

// A text's pieces between "**" marks: the odd ones bold, empty ones dropped.
struct MarkupSpan {
    QString text;
    bool bold = false;

    friend bool operator==(const MarkupSpan&, const MarkupSpan&) = default;
};
std::vector<MarkupSpan> boldMarkupSpans(const QString& text);
// The spans as styled text for a QML Text: bold pieces in color, the rest escaped.
QString boldMarkupHtml(const QString& text, const QColor& boldColor);

// How many tracks have a track or album gain, of all tracks.
struct ReplayGainCoverage {
    int have = 0;
    int total = 0;

    // have / total clamped to 0..1; 0 for an empty library.
    double fraction() const noexcept;
    int percent() const noexcept;
    friend bool operator==(const ReplayGainCoverage&, const ReplayGainCoverage&) = default;
};
ReplayGainCoverage replayGainCoverage(const QList<Track>& tracks);

// The ReplayGain page (QML: ReplayGainPageModel): the mode with its description, the path
// note, the preamp and fallback sliders (written once, at the end of a drag), the clipping
// switch, and the library's coverage. Also the audio page's entry row summary.
class ReplayGainPageModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int mode READ mode NOTIFY changed FINAL)
    Q_PROPERTY(QStringList modeLabels READ modeLabels NOTIFY changed FINAL)
    Q_PROPERTY(QString modeDescription READ modeDescription NOTIFY changed FINAL)
    Q_PROPERTY(QString note READ note NOTIFY changed FINAL)
    Q_PROPERTY(double optionsOpacity READ optionsOpacity NOTIFY changed FINAL)
    Q_PROPERTY(double preamp READ preamp NOTIFY changed FINAL)
    Q_PROPERTY(QString preampText READ preampText NOTIFY changed FINAL)
    Q_PROPERTY(double fallback READ fallback NOTIFY changed FINAL)
    Q_PROPERTY(QString fallbackText READ fallbackText NOTIFY changed FINAL)
    Q_PROPERTY(bool preventClipping READ preventClipping NOTIFY changed FINAL)
    Q_PROPERTY(QString entrySummary READ entrySummary NOTIFY changed FINAL)
    Q_PROPERTY(QString coverageLine READ coverageLine NOTIFY changed FINAL)
    Q_PROPERTY(QString coveragePercent READ coveragePercent NOTIFY changed FINAL)
    Q_PROPERTY(double coverageFraction READ coverageFraction NOTIFY changed FINAL)

public:
    static constexpr double kOffOpacity = 0.45;

    explicit ReplayGainPageModel(QObject* parent = nullptr);

    void bind(ServiceContainer& services);

    int mode() const;
    QStringList modeLabels() const;
    QString modeDescription() const;
    QString note() const;
    double optionsOpacity() const { return mode() == 0 ? kOffOpacity : 1.0; }
    double preamp() const;
    QString preampText() const;
    double fallback() const;
    QString fallbackText() const;
    bool preventClipping() const;
    QString entrySummary() const;
    QString coverageLine() const;
    QString coveragePercent() const;
    double coverageFraction() const { return coverage_.fraction(); }
    const ReplayGainCoverage& coverage() const noexcept { return coverage_; }

    Q_INVOKABLE void setMode(int mode);
    // A drag moves only the shown value; its end writes the setting once.
    Q_INVOKABLE void dragPreamp(double value);
    Q_INVOKABLE void releasePreamp(double value);
    Q_INVOKABLE void dragFallback(double value);
    Q_INVOKABLE void releaseFallback(double value);
    Q_INVOKABLE void setPreventClipping(bool on);
    Q_INVOKABLE void openPage();
    // A text of this page (the path note, the coverage line) with its bold parts in color.
    // The text is an argument so that a binding follows the property it reads.
    Q_INVOKABLE QString markup(const QString& text, const QColor& boldColor) const {
        return boldMarkupHtml(text, boldColor);
    }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();

private:
    double stored(int row, double min, double max) const;
    QString dbText(double value) const;
    void recomputeCoverage();

    ServiceContainer* services_ = nullptr;
    std::optional<double> draggedPreamp_;
    std::optional<double> draggedFallback_;
    ReplayGainCoverage coverage_;
};

}  // namespace lumora::settings_views
