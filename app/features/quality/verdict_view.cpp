/*
 * Presents a source's quality facts to QML as a verdict: a kind name, texts and a colour. These
 * are worked out on each read from the facts, the language and the theme's colours, and nothing is
 * cached. A change to one of those inputs therefore has to emit changed, or bindings would keep
 * old text.
 */
#include "features/quality/verdict_view.h"

#include "core/service_container.h"
#include "features/quality/quality_text.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"
#include "ui/theme/theme.h"

namespace lumora::quality {

VerdictView::VerdictView(QObject* parent) : QObject(parent) {}

void VerdictView::setSource(SpectrumData* source) {
    if (source_ == source)
        return;
    // Keeps the former source from signalling changes that no longer concern this view.
    disconnect(connection_);
    source_ = source;
    // The source's signal is passed straight on as this object's own.
    if (source)
        connection_ = connect(source, &SpectrumData::changed, this, &VerdictView::changed);
    emit sourceChanged();
    emit changed();
}

void VerdictView::setLanguage(l10n::Language language) {
    if (language_ == language)
        return;
    language_ = language;
    emit changed();
}

void VerdictView::setColors(const ui::AppColors& colors) {
    colors_ = colors;
    emit changed();
}

// Takes the current language and colours first, since the signals report only later changes.
// Without an app context the view keeps the values it has and follows nothing.
void VerdictView::componentComplete() {
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    auto& language = context->services().get<l10n::LanguageController>();
    auto& theme = context->services().get<ui::Theme>();
    setLanguage(language.localizations().language());
    setColors(theme.colors());
    connect(&language, &l10n::LanguageController::languageChanged, this,
            [this, &language] { setLanguage(language.localizations().language()); });
    connect(&theme, &ui::Theme::colorsChanged, this, [this, &theme] { setColors(theme.colors()); });
}

QString VerdictView::kind() const {
    const LosslessVerdict verdict = facts().verdict;
    if (verdict == LosslessVerdict::genuine)
        return QStringLiteral("genuine");
    // Whatever is neither genuine nor suspicious reads as inconclusive.
    return isSuspicious(verdict) ? QStringLiteral("suspicious") : QStringLiteral("inconclusive");
}

QString VerdictView::title() const {
    return qcVerdictTitle(texts(), facts().verdict);
}

QString VerdictView::subLine() const {
    return qcSubLine(texts(), facts());
}

QString VerdictView::explanation() const {
    return qcExplanation(texts(), facts());
}

QString VerdictView::shortLabel() const {
    return qcShortLabel(texts(), facts());
}

QColor VerdictView::color() const {
    return qcVerdictColor(colors_, facts().verdict);
}

}  // namespace lumora::quality
