#include "core/settings/json_preference_store.h"

#include "core/app_logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>

namespace lumora::settings {

namespace {

using Values = TypedPreferenceStore::Values;

const AllowedKey* findAllowed(const std::vector<AllowedKey>& allowed, const QString& key) {
    for (const AllowedKey& a : allowed)
        if (a.key == key)
            return &a;
    return nullptr;
}

// Reads one entry into values when its key is allowed and its value of the key's kind;
// keeps any other entry in unread as it was.
void take(const std::vector<AllowedKey>& allowed, const QString& key, const QJsonValue& value,
          DecodedSettings& out) {
    const AllowedKey* a = findAllowed(allowed, key);
    if (a) {
        switch (a->type) {
            case StoredType::Bool:
                if (value.isBool()) {
                    out.values[key] = value.toBool();
                    return;
                }
                break;
            case StoredType::Double:
                if (value.isDouble() && std::isfinite(value.toDouble())) {
                    out.values[key] = value.toDouble();
                    return;
                }
                break;
            case StoredType::String:
                if (value.isString()) {
                    out.values[key] = value.toString();
                    return;
                }
                break;
        }
    }
    out.values.erase(key);
    out.unread.insert(key, value);
}

// Recovers the entries of a file that no longer parses as a whole. The store writes
// one entry per line, so a file cut short or damaged in one place still has its
// other lines intact.
void salvageLines(const QByteArray& bytes, const std::vector<AllowedKey>& allowed,
                  DecodedSettings& out) {
    static const QRegularExpression entry(
        QString::fromLatin1(R"re(^\s*"((?:[^"\\]|\\.)*)"\s*:\s*(.*?)\s*,?\s*$)re"));
    const QString text = QString::fromUtf8(bytes);
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = entry.match(line);
        if (!m.hasMatch())
            continue;
        // Parsing key and value as a one-entry object undoes JSON escapes in both.
        const QByteArray one =
            "{\"" + m.captured(1).toUtf8() + "\":" + m.captured(2).toUtf8() + "}";
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(one, &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            continue;
        const QJsonObject obj = doc.object();
        for (auto it = obj.begin(); it != obj.end(); ++it)
            take(allowed, it.key(), it.value(), out);
    }
}

}  // namespace

DecodedSettings decodeSettingsFile(const QByteArray& bytes,
                                   const std::vector<AllowedKey>& allowed) {
    DecodedSettings loaded;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        loaded.damaged = true;
        salvageLines(bytes, allowed, loaded);
        return loaded;
    }
    const QJsonObject obj = doc.object();
    for (auto it = obj.begin(); it != obj.end(); ++it)
        take(allowed, it.key(), it.value(), loaded);
    return loaded;
}

QByteArray JsonPreferenceStore::encode(const Values& values, const QJsonObject& unread) {
    QJsonObject obj = unread;
    for (const auto& entry : values) {
        const QString& key = entry.first;
        std::visit([&obj, &key](const auto& v) { obj.insert(key, QJsonValue(v)); }, entry.second);
    }
    // Indented output keeps one entry per line, which is what recovery relies on.
    return QJsonDocument(obj).toJson(QJsonDocument::Indented);
}

Result<std::unique_ptr<JsonPreferenceStore>> JsonPreferenceStore::open(
    const QString& filePath, std::vector<AllowedKey> allowed) {
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QFile file(filePath);
    if (!file.exists())
        return std::unique_ptr<JsonPreferenceStore>(
            new JsonPreferenceStore(filePath, std::move(allowed), {}));
    if (!file.open(QIODevice::ReadOnly))
        return Error{QStringLiteral("Cannot read the settings file %1: %2")
                         .arg(filePath, file.errorString())};
    const QByteArray bytes = file.readAll();
    file.close();

    DecodedSettings loaded = decodeSettingsFile(bytes, allowed);
    // A value of the wrong kind leaves its one setting at the default; the file is not
    // damaged for it, and the value stays in the file until the setting is written.
    for (auto it = loaded.unread.begin(); it != loaded.unread.end(); ++it) {
        if (findAllowed(allowed, it.key()))
            appLogger().warning(QStringLiteral("A setting was stored as a value of another kind"),
                                QStringLiteral("%1 stands at its default").arg(it.key()));
    }
    const bool keptSome = !loaded.values.empty();
    std::unique_ptr<JsonPreferenceStore> store(
        new JsonPreferenceStore(filePath, std::move(allowed), std::move(loaded.values)));
    store->unread_ = std::move(loaded.unread);
    if (loaded.damaged) {
        store->damaged_ = true;
        store->keptSome_ = keptSome;
        // Copy the original aside now and write back what was sound, so the next start
        // opens a clean file; if either step fails, the next write tries again.
        if (store->keepDamagedCopy()) {
            // A failure is logged by persist() and retried by the next write.
            (void)store->persist(store->values());
        }
    }
    return store;
}

QString JsonPreferenceStore::damagedCopyPath(const QString& filePath) {
    return filePath + QStringLiteral(".damaged");
}

JsonPreferenceStore::JsonPreferenceStore(QString path, std::vector<AllowedKey> allowed,
                                         Values initial)
    : TypedPreferenceStore(std::move(allowed), std::move(initial)), path_(std::move(path)) {}

Result<void> JsonPreferenceStore::keepDamagedCopy() {
    if (!setAside_.isEmpty())
        return {};
    // The last damaged file is kept; an older one gives way to it.
    const QString target = damagedCopyPath(path_);
    if (QFileInfo::exists(target))
        QFile::remove(target);
    if (!QFile::copy(path_, target)) {
        const Error error{
            QStringLiteral("Cannot copy the damaged settings file to %1").arg(target)};
        appLogger().warning(QStringLiteral("Could not keep the damaged settings file"),
                            error.message);
        return error;
    }
    setAside_ = target;
    appLogger().warning(
        QStringLiteral("Settings file was damaged; a copy was kept"),
        QStringLiteral("unreadable entries read as defaults; copy: %1").arg(target));
    return {};
}

Result<void> JsonPreferenceStore::persist(const Values& next) {
    // Never replace a damaged file before its bytes are safe elsewhere.
    if (damaged_ && setAside_.isEmpty()) {
        if (Result<void> r = keepDamagedCopy(); !r) {
            appLogger().warning(QStringLiteral("Could not save settings"), r.error().message);
            return r;
        }
    }
    // An unread entry gives way once its setting is written.
    QJsonObject unread = unread_;
    for (const auto& entry : next)
        unread.remove(entry.first);
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    const QByteArray bytes = encode(next, unread);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const Error error{
            QStringLiteral("Cannot write the settings file %1: %2").arg(path_, file.errorString())};
        appLogger().warning(QStringLiteral("Could not save settings"), error.message);
        return error;
    }
    unread_ = std::move(unread);
    return {};
}

}  // namespace lumora::settings
