#pragma once

#include "core/load_generation.h"

#include <QImage>
#include <QQuickItem>
#include <QString>

#include <optional>

namespace lumora::ui {

class BlurredArtworkCache;

// The blurred backdrop of BlurredArtwork.qml: the current blurred picture above the
// one it replaces, both scaled to cover the item. Every change of path or sigma starts
// a load with a new generation; a result of an overtaken load is dropped. A new picture
// is swapped in; the view fades `fade` from 0 to 1 (fadeRequested) and calls
// finishFade(), which lets the replaced picture go. Without a previous picture, for
// none, or under reduced motion the new one shows fully at once.
class BlurredArtworkImage : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged FINAL)
    Q_PROPERTY(qreal sigma READ sigma WRITE setSigma NOTIFY sigmaChanged FINAL)
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY
                   reducedMotionChanged FINAL)
    Q_PROPERTY(qreal fade READ fade WRITE setFade NOTIFY fadeChanged FINAL)
    // Whether a blurred picture is shown; whether the path names a local picture.
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imagesChanged FINAL)
    Q_PROPERTY(bool localPicture READ localPicture NOTIFY pathChanged FINAL)

public:
    static constexpr double kDefaultSigma = 4.0;

    explicit BlurredArtworkImage(QQuickItem* parent = nullptr);
    ~BlurredArtworkImage() override;

    QString path() const { return path_; }
    void setPath(const QString& path);
    qreal sigma() const noexcept { return sigma_; }
    void setSigma(qreal sigma);
    bool reducedMotion() const noexcept { return reducedMotion_; }
    void setReducedMotion(bool reduced);
    qreal fade() const noexcept { return fade_; }
    void setFade(qreal fade);

    bool hasImage() const noexcept { return !current_.isNull(); }
    bool localPicture() const;
    bool hasPrevious() const noexcept { return !previous_.isNull(); }
    const QImage& current() const noexcept { return current_; }
    const QImage& previous() const noexcept { return previous_; }

    // Lets the replaced picture go once the fade is over.
    Q_INVOKABLE void finishFade();

    // Overrides the container's cache (tests).
    void setCache(BlurredArtworkCache* cache);

signals:
    void pathChanged();
    void sigmaChanged();
    void reducedMotionChanged();
    void fadeChanged();
    void imagesChanged();
    void fadeRequested();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& next, const QRectF& old) override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    void load();
    void swap(QImage next);

    QString path_;
    qreal sigma_ = kDefaultSigma;
    bool reducedMotion_ = false;
    qreal fade_ = 1.0;
    QImage current_;
    QImage previous_;
    LoadGeneration generation_;
    BlurredArtworkCache* cache_ = nullptr;
};

}  // namespace lumora::ui
