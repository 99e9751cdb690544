#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringView>

#include <chrono>
#include <functional>
#include <optional>

class QThreadPool;

namespace lumora::ui {

class Theme;

// The colour that stands for a picture, from its RGBA bytes (4 per pixel): the mean
// of the 4096-colour bucket with the best score, where a bucket scores its pixel count
// times (saturation + 0.25), a near-black or near-white bucket only 0.3 of that.
// Pixels more than half transparent do not count; none left gives no colour.
std::optional<QColor> dominantColorOfRgba(QByteArrayView rgba);

// The colour with its hue and saturation kept and its lightness held to 0.25..0.65,
// so a tint taken from a picture reads on either theme.
QColor softenForTheme(const QColor& color);

// The sampled colour of a picture file: decoded 48 pixels wide, none when the file is
// missing, refused or undecodable.
std::optional<QColor> sampleArtworkColor(const QString& path);

// The accent colours of pictures, sampled once each (off the UI thread) and kept for
// the container's life. UI thread only.
class ArtworkPalette final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSampleLimit{5000};

    using Sampler = std::function<std::optional<QColor>(const QString& path)>;

    explicit ArtworkPalette(Sampler sampler = sampleArtworkColor, QObject* parent = nullptr);
    ~ArtworkPalette() override;

    // The sampled colour of the picture, starting its sampling on first request; none
    // while sampling, when sampling failed or took longer than kSampleLimit, and for
    // pictures that are not local files.
    std::optional<QColor> colorOf(const QString& path);
    bool settled(const QString& path) const;

signals:
    // The sample of path arrived (or gave up).
    void sampled(const QString& path);

private:
    struct Entry {
        std::optional<QColor> color;
        bool done = false;
    };

    void settle(const QString& path, std::optional<QColor> color);

    Sampler sampler_;
    QHash<QString, Entry> entries_;
    QThreadPool* pool_;
};

// The accent colour of an artwork for views: the picture's sampled colour softened for
// the theme, or the placeholder's dominant colour while none is known.
QColor watchArtworkColor(ArtworkPalette& palette, const Theme& theme, const QString& seed,
                         const QString& path);

// Artwork accent colour for QML: follows the palette entry of its picture and the theme.
class ArtworkColor : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString seed READ seed WRITE setSeed NOTIFY seedChanged FINAL)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged FINAL)
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged FINAL)

public:
    explicit ArtworkColor(QObject* parent = nullptr);

    QString seed() const { return seed_; }
    void setSeed(const QString& seed);
    QString path() const { return path_; }
    void setPath(const QString& path);
    QColor color() const { return color_; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void seedChanged();
    void pathChanged();
    void colorChanged();

private:
    void refresh();

    QString seed_;
    QString path_;
    QColor color_;
    ArtworkPalette* palette_ = nullptr;
    Theme* theme_ = nullptr;
};

}  // namespace lumora::ui
