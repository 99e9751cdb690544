#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>

namespace lumora {
class ServiceContainer;
}

namespace lumora::settings_views {

// How the palette cards fill a width: at least three columns, as many 116 px steps
// (a card of 104 and a gap of 12) as fit, the cards never wider than 104.
struct PaletteGrid {
    int columns = 3;
    double cardWidth = 104;

    friend bool operator==(const PaletteGrid&, const PaletteGrid&) = default;
};

PaletteGrid paletteGrid(double width) noexcept;

// QML: PaletteSelectorModel. One card per brand palette in table order, named in the
// current language, coloured for the current brightness, the stored one selected;
// `width` in, the grid out. pick() stores a palette (the theme follows the setting).
class PaletteSelectorModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY gridChanged FINAL)
    Q_PROPERTY(int columns READ columns NOTIFY gridChanged FINAL)
    Q_PROPERTY(double cardWidth READ cardWidth NOTIFY gridChanged FINAL)
    // [{ id, name, selected, background, surfaceHigh, primary }]
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged FINAL)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY cardsChanged FINAL)

public:
    explicit PaletteSelectorModel(QObject* parent = nullptr);

    void bind(ServiceContainer& services);

    double width() const noexcept { return width_; }
    void setWidth(double width);
    int columns() const noexcept { return paletteGrid(width_).columns; }
    double cardWidth() const noexcept { return paletteGrid(width_).cardWidth; }
    QVariantList cards() const;
    QString selectedId() const;

    Q_INVOKABLE void pick(const QString& id);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void gridChanged();
    void cardsChanged();

private:
    ServiceContainer* services_ = nullptr;
    double width_ = 0;
};

}  // namespace lumora::settings_views
