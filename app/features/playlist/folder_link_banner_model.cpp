/*
 * Builds the sentence shown for a playlist linked to a folder and keeps it current. Each setter
 * stores its value, emits its own signal and then calls recompute(), the one place where the text
 * is rebuilt and textChanged is emitted. bind() attaches the language controller, and classBegin()
 * calls it when the context declares one. Without a controller the sentence comes from
 * default-constructed localizations.
 */
#include "features/playlist/folder_link_banner_model.h"

#include "core/service_container.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"

namespace lumora::features {

namespace {

// As QML writes a colour into a string: "#rrggbb", or "#aarrggbb" when not opaque.
QString styledTextColor(const QColor& color) {
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

}  // namespace

QString folderLinkSentence(const l10n::AppLocalizations& l10n, const QString& folderName,
                           const QColor& nameColor) {
    // One arg() call fills all four markers in a single pass. Chained calls would expand a marker
    // inside the folder's own name, such as a folder called "%4".
    return QStringLiteral("%1 <b><font color=\"%2\">%3</font></b> · %4")
        .arg(l10n.text("playlists.page.linkedTo"), styledTextColor(nameColor),
             folderName.toHtmlEscaped(), l10n.text("playlists.page.linkedNote"));
}

FolderLinkBannerModel::FolderLinkBannerModel(QObject* parent) : QObject(parent) {
    recompute();
}

FolderLinkBannerModel::~FolderLinkBannerModel() = default;

void FolderLinkBannerModel::classBegin() {
    // A controller that was bound by hand beforehand is kept.
    if (language_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this)) {
        if (context->services().isDeclared<l10n::LanguageController>())
            bind(context->services().get<l10n::LanguageController>());
    }
}

void FolderLinkBannerModel::bind(l10n::LanguageController& language) {
    language_ = &language;
    connect(&language, &l10n::LanguageController::languageChanged, this,
            &FolderLinkBannerModel::recompute);
    recompute();
}

void FolderLinkBannerModel::setFolderName(const QString& name) {
    if (name == folderName_)
        return;
    folderName_ = name;
    emit folderNameChanged();
    recompute();
}

void FolderLinkBannerModel::setNameColor(const QColor& color) {
    if (color == nameColor_)
        return;
    nameColor_ = color;
    emit nameColorChanged();
    recompute();
}

void FolderLinkBannerModel::recompute() {
    // language_ is a QPointer, so a destroyed controller reads as null here and the defaults are
    // used again.
    const l10n::AppLocalizations l10n =
        language_ ? language_->localizations() : l10n::AppLocalizations();
    QString text = folderLinkSentence(l10n, folderName_, nameColor_);
    if (text == text_)
        return;
    text_ = std::move(text);
    emit textChanged();
}

}  // namespace lumora::features
