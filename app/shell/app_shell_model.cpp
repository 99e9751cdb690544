/*
 * Supplies the navigation shell with its fixed tab table and with the values its layout depends
 * on. Width and location are written from outside, while the keyboard inset follows the input
 * method; screen size and mini player visibility are computed from them on each read, so one
 * changed signal covers all of them. Tab selection is passed on to the router, which is either
 * bound beforehand or looked up in the app context's services when the component completes.
 */
#include "shell/app_shell_model.h"

#include "core/app_logger.h"
#include "core/service_container.h"
#include "shell/app_router.h"
#include "shell/wide_shell_model.h"
#include "ui/context/app_context.h"
#include "ui/theme/screen_metrics.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QRectF>
#include <QtGlobal>

#include <exception>

namespace lumora::shell {

// QT_TRID_NOOP only marks an id for the translation tools and returns it unchanged, so the table
// holds ids, not translated text.
const std::array<NavTarget, 4>& navTargets() {
    static const std::array<NavTarget, 4> targets = {{
        {0, "home", true, "home", false, false, QT_TRID_NOOP("shell.nav.home")},
        {1, "search", false, "search", false, false, QT_TRID_NOOP("shell.nav.search")},
        {2, "library_music", true, "library_music", false, false,
         QT_TRID_NOOP("shell.nav.library")},
        {3, "", false, "", false, true, QT_TRID_NOOP("shell.nav.lum")},
    }};
    return targets;
}

int NavTargetsModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent has no children. The 4 must stay equal to the size of
    // the navTargets array, which data indexes by row.
    return parent.isValid() ? 0 : 4;
}

QVariant NavTargetsModel::data(const QModelIndex& index, int role) const {
    // Rejects invalid indexes and rows outside 0 to 3, so the array access below needs no check of
    // its own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const NavTarget& t = navTargets()[static_cast<std::size_t>(index.row())];
    switch (role) {
        case TargetIndexRole:
            return t.index;
        case IconNameRole:
            return QString::fromLatin1(t.icon);
        case IconOutlinedRole:
            return t.iconOutlined;
        case SelectedIconNameRole:
            return QString::fromLatin1(t.selectedIcon);
        case SelectedOutlinedRole:
            return t.selectedOutlined;
        case ProductIconRole:
            return t.productIcon;
        case LabelIdRole:
            return QString::fromLatin1(t.labelId);
        default:
            return {};
    }
}

QHash<int, QByteArray> NavTargetsModel::roleNames() const {
    return {
        {TargetIndexRole, "targetIndex"},
        {IconNameRole, "iconName"},
        {IconOutlinedRole, "iconOutlined"},
        {SelectedIconNameRole, "selectedIconName"},
        {SelectedOutlinedRole, "selectedOutlined"},
        {ProductIconRole, "productIcon"},
        {LabelIdRole, "labelId"},
    };
}

AppShellModel::AppShellModel(QObject* parent) : QObject(parent) {}

void AppShellModel::bind(AppRouter& router) {
    router_ = &router;
}

void AppShellModel::setWidth(qreal width) {
    if (width == width_)
        return;
    width_ = width;
    emit changed();
}

void AppShellModel::setLocation(const QString& location) {
    if (location == location_)
        return;
    location_ = location;
    emit changed();
}

void AppShellModel::setKeyboardInset(qreal inset) {
    if (inset == keyboardInset_)
        return;
    keyboardInset_ = inset;
    emit changed();
}

int AppShellModel::screenSize() const noexcept {
    return static_cast<int>(ui::screenSizeFor(width_));
}

bool AppShellModel::miniPlayerShown() const {
    // An inset of 0 leaves the player visible outside settings, while 300 hides it whatever the
    // location.
    return !isSettingsLocation(location_) && !(keyboardInset_ > 0);
}

void AppShellModel::select(int index) {
    // The pointer becomes null when the router is destroyed, and selecting then does nothing.
    if (router_)
        selectTab(*router_, index);
}

void AppShellModel::followInputMethod() {
    QInputMethod* input = QGuiApplication::inputMethod();
    if (!input)
        return;
    auto update = [this, input] {
        // A hidden keyboard counts as 0, whatever rectangle the input method still reports.
        setKeyboardInset(input->isVisible() ? input->keyboardRectangle().height() : 0);
    };
    connect(input, &QInputMethod::visibleChanged, this, update);
    connect(input, &QInputMethod::keyboardRectangleChanged, this, update);
    // The signals report only later changes, so a keyboard that is already open is read here.
    update();
}

void AppShellModel::componentComplete() {
    followInputMethod();
    // A router bound before completion takes precedence over the one in the services.
    if (router_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    try {
        bind(context->services().get<AppRouter>());
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Shell navigation unavailable"),
                          QString::fromUtf8(e.what()));
    }
}

}  // namespace lumora::shell
