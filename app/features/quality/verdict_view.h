#pragma once

#include "features/quality/spectrum_data.h"
#include "l10n/app_localizations.h"
#include "ui/theme/app_colors.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

namespace lumora::quality {

// The words and colour of one check's verdict for the views (QML: VerdictView): title,
// summary line, explanation, short tag, and the verdict's colour in the current theme,
// following the data, the language and the theme of its engine's container.
class VerdictView : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(lumora::quality::SpectrumData* source READ source WRITE setSource NOTIFY
                   sourceChanged FINAL)
    // The verdict's kind: "genuine", "suspicious" or "inconclusive".
    Q_PROPERTY(QString kind READ kind NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString subLine READ subLine NOTIFY changed FINAL)
    Q_PROPERTY(QString explanation READ explanation NOTIFY changed FINAL)
    Q_PROPERTY(QString shortLabel READ shortLabel NOTIFY changed FINAL)
    Q_PROPERTY(QColor color READ color NOTIFY changed FINAL)

public:
    explicit VerdictView(QObject* parent = nullptr);

    SpectrumData* source() const noexcept { return source_; }
    void setSource(SpectrumData* source);
    void setLanguage(l10n::Language language);
    void setColors(const ui::AppColors& colors);

    QString kind() const;
    QString title() const;
    QString subLine() const;
    QString explanation() const;
    QString shortLabel() const;
    QColor color() const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void sourceChanged();
    void changed();

private:
    QualityFacts facts() const { return source_ ? source_->facts() : QualityFacts{}; }
    l10n::AppLocalizations texts() const { return l10n::AppLocalizations(language_); }

    QPointer<SpectrumData> source_;
    QMetaObject::Connection connection_;
    l10n::Language language_ = l10n::Language::english;
    ui::AppColors colors_;
};

}  // namespace lumora::quality
