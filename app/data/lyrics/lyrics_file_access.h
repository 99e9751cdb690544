#pragma once

// What the lyrics lookup reads: lyrics files on disk, the lyrics tag of audio files, and
// the file the user picks. Readers run inside the lookup's background worker, so they
// hold no state and are safe from any thread.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace lumora {

// Larger files are not lyrics; reading them would only cost memory.
inline constexpr qint64 kMaxLyricsFileBytes = 16 * 1024 * 1024;

class LyricsFileAccess {
public:
    virtual ~LyricsFileAccess() = default;
    // Nothing when the file is missing, unreadable or too large.
    virtual std::optional<QByteArray> readFile(const QString& path) const = 0;
};

class LocalLyricsFileAccess final : public LyricsFileAccess {
public:
    std::optional<QByteArray> readFile(const QString& path) const override;
};

class EmbeddedLyricsReader {
public:
    virtual ~EmbeddedLyricsReader() = default;
    // The lyrics tag of an audio file, untrimmed; nothing when absent, blank or unreadable.
    virtual std::optional<QString> read(const QString& audioPath) const = 0;
};

// Reads the lyrics tag through TagLib, without audio properties or pictures.
std::optional<QString> readEmbeddedLyricsSync(const QString& audioPath);

class TagLyricsReader final : public EmbeddedLyricsReader {
public:
    std::optional<QString> read(const QString& audioPath) const override {
        return readEmbeddedLyricsSync(audioPath);
    }
};

// The file path of a track location: a path as it stands (absolute, drive-letter or
// network form), or the path of a "file" URI; nothing for anything else.
std::optional<QString> localAudioPath(const QString& location);

// The path with the extension of its last segment removed ("a/b.c.flac" -> "a/b.c");
// a leading dot of the name is not an extension.
QString withoutExtension(const QString& path);

struct PickedLyricsFile {
    QByteArray bytes;
    QString name;  // the chosen file's name, for its extension
};

// The system's file-open dialog for lyrics files, shown by the UI.
class LyricsFilePicker {
public:
    virtual ~LyricsFilePicker() = default;
    using Done = std::function<void(std::optional<PickedLyricsFile>)>;
    // Calls done once on the UI thread while receiver lives: the first chosen file,
    // or nothing when the dialog was cancelled.
    virtual void pick(QObject* receiver, Done done) = 0;
};

}  // namespace lumora
