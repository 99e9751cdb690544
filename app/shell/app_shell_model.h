#pragma once

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

#include <array>

namespace lumora::shell {

class AppRouter;

// One navigation destination: the tab index, its icons (a Material icon by name and
// whether the outlined font draws it; the fourth tab draws the product icon instead) and
// its label's text id.
struct NavTarget {
    int index = 0;
    const char* icon = "";
    bool iconOutlined = false;
    const char* selectedIcon = "";
    bool selectedOutlined = false;
    bool productIcon = false;
    const char* labelId = "";
};

// Home, Search, Library, Lum, in tab order.
const std::array<NavTarget, 4>& navTargets();

// The destinations as rows (QML: NavTargetsModel): roles targetIndex, iconName,
// iconOutlined, selectedIconName, selectedOutlined, productIcon, labelId.
class NavTargetsModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        TargetIndexRole = Qt::UserRole + 1,
        IconNameRole,
        IconOutlinedRole,
        SelectedIconNameRole,
        SelectedOutlinedRole,
        ProductIconRole,
        LabelIdRole,
    };

    explicit NavTargetsModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// The shell's choice of layout (QML: AppShellModel inside AppShell): the window class
// of its width, whether the layout is wide, whether the narrow layout shows the mini
// player, and the tab selection of the narrow layout.
class AppShellModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY changed FINAL)
    // The router's location.
    Q_PROPERTY(QString location READ location WRITE setLocation NOTIFY changed FINAL)
    // The height an on-screen keyboard covers at the bottom of the window (followed from
    // the input method once the model is complete).
    Q_PROPERTY(qreal keyboardInset READ keyboardInset WRITE setKeyboardInset NOTIFY changed FINAL)
    // Theme's window class.
    Q_PROPERTY(int screenSize READ screenSize NOTIFY changed FINAL)
    Q_PROPERTY(bool wide READ wide NOTIFY changed FINAL)
    Q_PROPERTY(bool miniPlayerShown READ miniPlayerShown NOTIFY changed FINAL)

public:
    explicit AppShellModel(QObject* parent = nullptr);

    void bind(AppRouter& router);

    qreal width() const noexcept { return width_; }
    void setWidth(qreal width);
    QString location() const { return location_; }
    void setLocation(const QString& location);
    qreal keyboardInset() const noexcept { return keyboardInset_; }
    void setKeyboardInset(qreal inset);

    int screenSize() const noexcept;
    bool wide() const noexcept { return screenSize() != 0; }
    bool miniPlayerShown() const;

    Q_INVOKABLE void select(int index);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();

private:
    void followInputMethod();

    QPointer<AppRouter> router_;
    qreal width_ = 0;
    QString location_;
    qreal keyboardInset_ = 0;
};

}  // namespace lumora::shell
