#pragma once

#include "l10n/app_localizations.h"

#include <QTranslator>

#include <atomic>

namespace lumora::l10n {

// Serves the tables to qsTrId()/qtTrId(): Qt asks with no context and the id as the
// source text. Ids without an entry, and texts of other contexts (Qt's own), are left
// to the next translator and finally to Qt, which shows the id.
class AppTranslator final : public QTranslator {
    Q_OBJECT

public:
    explicit AppTranslator(Language language = Language::english, QObject* parent = nullptr);

    Language currentLanguage() const noexcept { return language_.load(std::memory_order_relaxed); }
    // Takes effect on the next lookup; whoever changes it also asks views to retranslate.
    void setLanguage(Language language) noexcept {
        language_.store(language, std::memory_order_relaxed);
    }

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    // Qt may translate from any thread.
    std::atomic<Language> language_;
};

}  // namespace lumora::l10n
