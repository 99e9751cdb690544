#pragma once

#include "core/load_generation.h"

#include <QImage>
#include <QQuickPaintedItem>
#include <QString>

namespace lumora::ui {

class Theme;

// The face of the turning disc: the record or the CD with its cover, painted into the
// item's own texture once per cover, style and size. The stage turns the item (its
// rotation) and never makes it paint again for that. The cover is decoded off the UI
// thread at the face's size; no picture, or one that cannot be shown, gives the
// placeholder of the seed.
class DiscFace : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QString seed READ seed WRITE setSeed NOTIFY seedChanged FINAL)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged FINAL)
    Q_PROPERTY(bool cd READ cd WRITE setCd NOTIFY cdChanged FINAL)
    // Whether the cover picture is in (false while it loads and for the placeholder).
    Q_PROPERTY(bool coverReady READ coverReady NOTIFY coverReadyChanged FINAL)
    // How often the face was painted (diagnostics: turning never paints).
    Q_PROPERTY(int paintCount READ paintCount NOTIFY painted FINAL)

public:
    explicit DiscFace(QQuickItem* parent = nullptr);
    ~DiscFace() override;

    QString seed() const { return seed_; }
    void setSeed(const QString& seed);
    QString path() const { return path_; }
    void setPath(const QString& path);
    bool cd() const noexcept { return cd_; }
    void setCd(bool cd);
    bool coverReady() const noexcept { return !cover_.isNull(); }
    int paintCount() const noexcept { return paintCount_; }

    void paint(QPainter* painter) override;

signals:
    void seedChanged();
    void pathChanged();
    void cdChanged();
    void coverReadyChanged();
    void painted();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& next, const QRectF& old) override;

private:
    void loadCover();
    int physicalSide() const;

    QString seed_;
    QString path_;
    bool cd_ = false;
    QImage cover_;
    QString coverPath_;
    int coverSide_ = 0;
    LoadGeneration generation_;
    Theme* theme_ = nullptr;
    int paintCount_ = 0;
};

}  // namespace lumora::ui
