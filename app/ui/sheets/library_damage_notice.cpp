/*
 * Joins the library's damage state with the user's dismissal and turns both into translated texts
 * for a QML view. The texts are built afresh at each read and nothing is cached, so one changed
 * signal, raised by new damage, a language switch or a dismissal, is enough to refresh the
 * properties.
 */
#include "ui/sheets/library_damage_notice.h"

#include "l10n/language_controller.h"
#include "ui/context/app_context.h"

#include <QDir>
#include <QQmlEngine>

namespace lumora::ui {

LibraryDamageNotice::LibraryDamageNotice(ValueHolder<LibraryDamage>& damage,
                                         l10n::LanguageController& language, QObject* parent)
    : QObject(parent), damage_(damage), language_(language) {
    connect(&damage_, &ValueHolderBase::changed, this, &LibraryDamageNotice::changed);
    connect(&language_, &l10n::LanguageController::languageChanged, this,
            &LibraryDamageNotice::changed);
}

LibraryDamageNotice* LibraryDamageNotice::create(QQmlEngine* engine, QJSEngine*) {
    return AppContext::singleton<LibraryDamageNotice>(engine, "LibraryDamageNotice");
}

QString LibraryDamageNotice::title() const {
    return language_.localizations().text("notices.libraryDamaged.title");
}

QString LibraryDamageNotice::text() const {
    return language_.localizations()
        .text("notices.libraryDamaged.body")
        .arg(QDir::toNativeSeparators(damage_.value().filePath));
}

QString LibraryDamageNotice::dismissLabel() const {
    return language_.localizations().text("notices.libraryDamaged.dismiss");
}

void LibraryDamageNotice::dismiss() {
    // A call before damage is reported must do nothing: dismissed_ is never reset and would hide
    // the later report.
    if (!shown())
        return;
    dismissed_ = true;
    emit changed();
}

}  // namespace lumora::ui
