/*
 * Builds a playlist card's subtitle and accessible label from its name, track count and the
 * current language. The setters, bind() and the language signal lead to recompute(), which
 * replaces both texts together and stays silent when neither has changed.
 */
#include "features/library/playlist_card_model.h"

#include "core/service_container.h"
#include "features/library/collection_format.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"

namespace lumora::library {

PlaylistCardTexts playlistCardTexts(const l10n::AppLocalizations& l10n, const QString& name,
                                    long long trackCount) {
    PlaylistCardTexts texts;
    texts.subtitle = songCountText(l10n, trackCount);
    texts.accessibleLabel = name + QStringLiteral(", ") + texts.subtitle;
    return texts;
}

PlaylistCardModel::PlaylistCardModel(QObject* parent) : QObject(parent) {
    // Gives the getters a count text in the default localisations even before a language
    // controller is bound.
    recompute();
}

PlaylistCardModel::~PlaylistCardModel() = default;

void PlaylistCardModel::classBegin() {
    // bind() itself has no such check, and a second connection would run recompute() twice for
    // each language change.
    if (language_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this)) {
        if (context->services().isDeclared<l10n::LanguageController>())
            bind(context->services().get<l10n::LanguageController>());
    }
}

void PlaylistCardModel::bind(l10n::LanguageController& language) {
    language_ = &language;
    connect(&language, &l10n::LanguageController::languageChanged, this,
            &PlaylistCardModel::recompute);
    recompute();
}

void PlaylistCardModel::setName(const QString& name) {
    if (name == name_)
        return;
    name_ = name;
    emit nameChanged();
    recompute();
}

void PlaylistCardModel::setTrackCount(int count) {
    if (count == trackCount_)
        return;
    trackCount_ = count;
    emit trackCountChanged();
    recompute();
}

void PlaylistCardModel::recompute() {
    // language_ is a QPointer, so this falls back to default localisations before bind() and also
    // once the controller has been destroyed.
    const l10n::AppLocalizations l10n =
        language_ ? language_->localizations() : l10n::AppLocalizations();
    PlaylistCardTexts texts = playlistCardTexts(l10n, name_, trackCount_);
    if (texts == texts_)
        return;
    texts_ = std::move(texts);
    emit textsChanged();
}

}  // namespace lumora::library
