#pragma once

#include "core/value_holder.h"
#include "data/local/db/library_damage.h"

#include <QObject>
#include <QString>

class QJSEngine;
class QQmlEngine;

namespace lumora::l10n {
class LanguageController;
}

namespace lumora::ui {

// The notice that the library file is damaged (QML: the singleton LibraryDamageNotice,
// shown by the LibraryDamageBanner at the root over the pages). It appears once the
// database reports the damage and stays, over any other notice, until dismissed; it says
// that the file is damaged, that nothing in the music folders was touched, and where the
// file is. UI thread only.
class LibraryDamageNotice final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString text READ text NOTIFY changed FINAL)
    Q_PROPERTY(QString dismissLabel READ dismissLabel NOTIFY changed FINAL)

public:
    LibraryDamageNotice(ValueHolder<LibraryDamage>& damage, l10n::LanguageController& language,
                        QObject* parent = nullptr);

    static LibraryDamageNotice* create(QQmlEngine* engine, QJSEngine*);

    bool shown() const noexcept { return damage_.value().damaged && !dismissed_; }
    QString title() const;
    QString text() const;
    QString dismissLabel() const;

    Q_INVOKABLE void dismiss();

signals:
    void changed();

private:
    ValueHolder<LibraryDamage>& damage_;
    l10n::LanguageController& language_;
    bool dismissed_ = false;
};

}  // namespace lumora::ui
