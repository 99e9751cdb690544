#pragma once

#include "core/settings/preference_store.h"

#include <memory>

namespace lumora::settings {

// What a settings file holds: the sound entries, and whether anything was not sound
// (not JSON, cut short, a value of the wrong kind, a key outside the allow-list).
struct DecodedSettings {
    TypedPreferenceStore::Values values;
    bool damaged = false;
};

// Pure; never fails. Recovers entry by entry from a file that no longer parses whole.
DecodedSettings decodeSettingsFile(const QByteArray& bytes, const std::vector<AllowedKey>& allowed);

// The preference store kept as one JSON object in a file, rewritten whole and
// atomically on every change so a crash never leaves half a file behind.
//
// A damaged file (not JSON, cut short, values of the wrong kind, unknown keys) does
// not stop the application: every entry that is still sound is kept, the rest read as
// absent, and the original bytes are copied to "<file>.damaged" (replacing an older
// copy) before the file is next rewritten.
class JsonPreferenceStore final : public TypedPreferenceStore {
public:
    static Result<std::unique_ptr<JsonPreferenceStore>> open(const QString& filePath,
                                                             std::vector<AllowedKey> allowed);

    const QString& filePath() const noexcept { return path_; }
    // Where the damaged file found at opening was copied, or empty.
    const QString& setAsidePath() const noexcept { return setAside_; }
    bool foundDamaged() const noexcept override { return damaged_; }

    static QString damagedCopyPath(const QString& filePath);

    static QByteArray encode(const Values& values);

protected:
    Result<void> persist(const Values& next) override;

private:
    JsonPreferenceStore(QString path, std::vector<AllowedKey> allowed, Values initial);

    Result<void> keepDamagedCopy();

    QString path_;
    QString setAside_;
    bool damaged_ = false;
};

}  // namespace lumora::settings
