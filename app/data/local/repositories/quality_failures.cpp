/*
 * Maps track ids to failed quality checks in memory and mirrors the map to a JSON file. The
 * non-static public methods go through load() first, which reads the file on the first call and
 * returns at once later. record() and forget() then alter failures_ and call save() when something
 * really changed. encode() and decode() hold the format and work on bytes alone, without a file.
 */
#include "data/local/repositories/quality_failures.h"

#include "core/log_categories.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace lumora {

QualityFailureStore::QualityFailureStore(std::function<QString()> file) : file_(std::move(file)) {}

// The reference is to the live map, so a later record() or forget() shows through it.
const FailuresByTrackId& QualityFailureStore::all() {
    load();
    return failures_;
}

void QualityFailureStore::record(const QString& trackId, const FailedQualityCheck& failure) {
    load();
    // An equal failure is already stored; returning here spares a rewrite of the whole file.
    const auto it = failures_.constFind(trackId);
    if (it != failures_.constEnd() && *it == failure)
        return;
    failures_.insert(trackId, failure);
    save();
}

void QualityFailureStore::forget(const QStringList& trackIds) {
    load();
    bool changed = false;
    // remove() must stand before ||: with changed first, the short circuit would skip the removals
    // after the first hit.
    for (const QString& id : trackIds)
        changed = failures_.remove(id) > 0 || changed;
    if (changed)
        save();
}

QByteArray QualityFailureStore::encode(const FailuresByTrackId& failures) {
    QJsonObject entries;
    for (auto it = failures.cbegin(); it != failures.cend(); ++it) {
        // Doubles hold whole numbers exactly up to 2^53, which bounds the sizes and times that
        // survive a round trip.
        QJsonObject entry{{QStringLiteral("size"), static_cast<double>(it->fileSize)},
                          {QStringLiteral("mtime"), static_cast<double>(it->fileMtime)}};
        if (it->algoVersion)
            entry.insert(QStringLiteral("algo"), *it->algoVersion);
        entries.insert(it.key(), entry);
    }
    return QJsonDocument(
               QJsonObject{{QStringLiteral("version"), 1}, {QStringLiteral("failures"), entries}})
        .toJson(QJsonDocument::Compact);
}

std::optional<FailuresByTrackId> QualityFailureStore::decode(const QByteArray& bytes) {
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QStringLiteral("version")).toInt() != 1 ||
        !root.value(QStringLiteral("failures")).isObject())
        return std::nullopt;
    FailuresByTrackId failures;
    const QJsonObject entries = root.value(QStringLiteral("failures")).toObject();
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        // A value that is not an object turns into an empty one here and is then dropped for its
        // missing size.
        const QJsonObject entry = it.value().toObject();
        const QJsonValue size = entry.value(QStringLiteral("size"));
        const QJsonValue mtime = entry.value(QStringLiteral("mtime"));
        if (it.key().isEmpty() || !size.isDouble() || !mtime.isDouble())
            continue;
        FailedQualityCheck failure{static_cast<qint64>(size.toDouble()),
                                   static_cast<qint64>(mtime.toDouble()), std::nullopt};
        const QJsonValue algo = entry.value(QStringLiteral("algo"));
        if (algo.isDouble())
            failure.algoVersion = algo.toInt();
        failures.insert(it.key(), failure);
    }
    return failures;
}

void QualityFailureStore::load() {
    if (loaded_)
        return;
    // Set before the read, so a missing or broken file is tried, and warned about, once.
    loaded_ = true;
    const QString path = file_ ? file_() : QString();
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.exists())
        return;
    std::optional<FailuresByTrackId> read;
    if (file.open(QIODevice::ReadOnly))
        read = decode(file.readAll());
    if (read)
        failures_ = std::move(*read);
    else
        qCWarning(lcDb).noquote() << "the quality failures cannot be read; they start afresh:"
                                  << path;
}

void QualityFailureStore::save() {
    const QString path = file_ ? file_() : QString();
    if (path.isEmpty())
        return;
    // QSaveFile replaces the target only on commit(), so a failed save leaves the former file in
    // place while failures_ keeps the change.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(encode(failures_)) < 0 || !file.commit())
        qCWarning(lcDb).noquote() << "the quality failures cannot be kept:" << path
                                  << file.errorString();
}

}  // namespace lumora
