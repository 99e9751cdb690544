#pragma once

#include "features/quality/spectrum_data.h"
#include "l10n/app_localizations.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>

namespace lumora::quality {

// The texts and places around a spectrogram (QML: SpectrogramLabels): the frequency
// axis, the level legend, the time row, the cut-off label, the frequency rail and the
// read-out, in the interface language of its engine's container (English without one).
// Places are fractions or pixels of the picture area, as the rules decide them.
class SpectrogramLabels : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(lumora::quality::SpectrumData* source READ source WRITE setSource NOTIFY
                   sourceChanged FINAL)
    Q_PROPERTY(bool wide READ wide WRITE setWide NOTIFY wideChanged FINAL)
    // {text, fraction}: the label's tick at fraction × height from the top.
    Q_PROPERTY(QVariantList axisLabels READ axisLabels NOTIFY changed FINAL)
    Q_PROPERTY(QStringList levelLabels READ levelLabels CONSTANT FINAL)
    Q_PROPERTY(QStringList timeLabels READ timeLabels NOTIFY changed FINAL)
    Q_PROPERTY(QString cutoffText READ cutoffText NOTIFY changed FINAL)
    // {text, fraction}: the label's place at fraction × width from the start.
    Q_PROPERTY(QVariantList railLabels READ railLabels NOTIFY changed FINAL)

public:
    explicit SpectrogramLabels(QObject* parent = nullptr);

    SpectrumData* source() const noexcept { return source_; }
    void setSource(SpectrumData* source);
    bool wide() const noexcept { return wide_; }
    void setWide(bool wide);
    void setLanguage(l10n::Language language);

    QVariantList axisLabels() const;
    QStringList levelLabels() const;
    QStringList timeLabels() const;
    QString cutoffText() const;
    QVariantList railLabels() const;

    Q_INVOKABLE QString readout(double x, double y, double width, double height) const;
    Q_INVOKABLE double cutoffLabelTop(double lineY) const;
    Q_INVOKABLE double readoutLeft(double pointerX, double width, double bubbleWidth) const;
    Q_INVOKABLE double railLabelLeft(double fraction, double width, double labelWidth) const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void sourceChanged();
    void wideChanged();
    void changed();

private:
    l10n::AppLocalizations texts() const { return l10n::AppLocalizations(language_); }
    double nyquistKhz() const;

    QPointer<SpectrumData> source_;
    QMetaObject::Connection sourceChanged_;
    bool wide_ = false;
    l10n::Language language_ = l10n::Language::english;
};

}  // namespace lumora::quality
