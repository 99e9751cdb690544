#pragma once

#include "core/settings/preference_store.h"

#include <QJsonObject>

#include <memory>

namespace lumora::settings {

// What a settings file holds: the entries read; the entries left unread, kept to be written
// back as they were (a key this version does not know, such as a retired setting or one a
// newer version wrote, and a value of the wrong kind, whose setting stands at its default);
// and whether the file could not be read whole (not JSON, cut short, not an object).
struct DecodedSettings {
    TypedPreferenceStore::Values values;
    QJsonObject unread;
    bool damaged = false;
};

// Pure; never fails. Recovers entry by entry from a file that no longer parses whole.
DecodedSettings decodeSettingsFile(const QByteArray& bytes, const std::vector<AllowedKey>& allowed);

// The preference store kept as one JSON object in a file, rewritten whole and
// atomically on every change so a crash never leaves half a file behind.
//
// An entry it cannot use is left alone: a key it does not know stays in the file, and a
// value of the wrong kind stays there too, its setting at the default, until that setting
// is written. A damaged file (not JSON, cut short, not an object) does not stop the
// application: every entry that is still sound is kept, the rest read as absent, and the
// original bytes are copied to "<file>.damaged" (replacing an older copy) before the file
// is next rewritten.
class JsonPreferenceStore final : public TypedPreferenceStore {
public:
    static Result<std::unique_ptr<JsonPreferenceStore>> open(const QString& filePath,
                                                             std::vector<AllowedKey> allowed);

    const QString& filePath() const noexcept { return path_; }
    // Where the damaged file found at opening was copied, or empty.
    const QString& setAsidePath() const noexcept { return setAside_; }
    bool foundDamaged() const noexcept override { return damaged_; }
    bool keptSomeOfDamaged() const noexcept override { return damaged_ && keptSome_; }

    static QString damagedCopyPath(const QString& filePath);

    // One entry per line; the unread entries go back beside the values, which win.
    static QByteArray encode(const Values& values, const QJsonObject& unread = {});

protected:
    Result<void> persist(const Values& next) override;

private:
    JsonPreferenceStore(QString path, std::vector<AllowedKey> allowed, Values initial);

    Result<void> keepDamagedCopy();

    QString path_;
    QString setAside_;
    QJsonObject unread_;
    bool damaged_ = false;
    bool keptSome_ = false;
};

}  // namespace lumora::settings
