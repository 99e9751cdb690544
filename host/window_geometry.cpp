/*
 * Decides where the main window opens and what is remembered when it closes, and keeps that in a
 * small JSON file. On the way out placementOnClose() makes the placement, serializePlacement()
 * turns it into text and writePlacementFile() stores it; on the way in readPlacementFile() and
 * parsePlacement() bring it back, and placementOnOpen() checks it against the present screens.
 * Damaged or missing data becomes an empty optional, which ends in the default geometry. The
 * functions share no changing state.
 */
#include "window_geometry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSaveFile>

#include <algorithm>
#include <climits>
#include <cmath>

namespace lumora::host {

namespace {

const QString kX = QStringLiteral("x");
const QString kY = QStringLiteral("y");
const QString kWidth = QStringLiteral("width");
const QString kHeight = QStringLiteral("height");
const QString kMaximized = QStringLiteral("maximized");

// How far short of an area a geometry may fall and still fill it.
constexpr int kFillTolerance = 48;

// Larger files are not ours; nothing of that size is read.
constexpr qint64 kMaxFileSize = 4096;

// JSON numbers arrive as doubles: 3.0 gives 3, while 3.5 gives none. The range is tested before
// the cast because converting a double that does not fit an int is undefined.
std::optional<int> wholeNumber(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != std::trunc(number) || number < INT_MIN || number > INT_MAX)
        return std::nullopt;
    return static_cast<int>(number);
}

}  // namespace

QRect defaultWindowGeometry(const QRect& availableArea) noexcept {
    const int areaWidth = std::max(availableArea.width(), 0);
    const int areaHeight = std::max(availableArea.height(), 0);
    // An area of 1920 x 1040 gives 1728 x 936, cut to 1280 x 800 and placed 320 from the left and
    // 120 from the top. An area of 1366 x 728 stays below the limits and gives 1229 x 655.
    // Multiplying before dividing keeps the integer rounding under one pixel.
    const int width = std::min(9 * areaWidth / 10, kMaxDefaultWidth);
    const int height = std::min(9 * areaHeight / 10, kMaxDefaultHeight);
    // The area's own origin is added because it need not be 0, 0, for example beside a panel at
    // the left edge.
    const int x = (areaWidth - width) / 2 + availableArea.left();
    const int y = (areaHeight - height) / 2 + availableArea.top();
    return {x, y, width, height};
}

std::optional<WindowPlacement> parsePlacement(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const std::optional<int> x = wholeNumber(object.value(kX));
    const std::optional<int> y = wholeNumber(object.value(kY));
    const std::optional<int> width = wholeNumber(object.value(kWidth));
    const std::optional<int> height = wholeNumber(object.value(kHeight));
    const QJsonValue maximized = object.value(kMaximized);
    // A missing key reads as an undefined value, which is neither a number nor a boolean, so all
    // five keys must be there.
    if (!x || !y || !width || !height || *width <= 0 || *height <= 0 || !maximized.isBool())
        return std::nullopt;
    return WindowPlacement{QRect(*x, *y, *width, *height), maximized.toBool()};
}

QByteArray serializePlacement(const WindowPlacement& placement) {
    const QJsonObject object{{kX, placement.normal.x()},
                             {kY, placement.normal.y()},
                             {kWidth, placement.normal.width()},
                             {kHeight, placement.normal.height()},
                             {kMaximized, placement.maximized}};
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

WindowPlacement placementOnClose(Qt::WindowStates states, const QRect& lastNormal,
                                 const std::optional<WindowPlacement>& beforeFullScreen) noexcept {
    // Tested before the minimised state, so a window that is both comes back with its windowed
    // placement. Full screen without a saved placement falls through to lastNormal.
    if (states.testFlag(Qt::WindowFullScreen) && beforeFullScreen)
        return *beforeFullScreen;
    // Reopening minimised would hide the window; it comes back normal.
    if (states.testFlag(Qt::WindowMinimized))
        return {lastNormal, false};
    return {lastNormal, states.testFlag(Qt::WindowMaximized)};
}

bool fillsArea(const QRect& geometry, const QMargins& frame, const QRect& area) noexcept {
    if (geometry.isEmpty() || area.isEmpty())
        return false;
    const QRect outer = geometry.marginsAdded(frame);
    // For an area of 1920 x 1040 the framed window must be at least 1872 x 992. Only sizes are
    // compared, not positions.
    return outer.width() >= area.width() - kFillTolerance &&
           outer.height() >= area.height() - kFillTolerance;
}

WindowPlacement placementOnOpen(const std::optional<WindowPlacement>& saved,
                                const QList<QRect>& screens, const QRect& defaultGeometry,
                                bool canPlace) noexcept {
    if (!saved || saved->normal.isEmpty())
        return {defaultGeometry, false};
    if (!canPlace)
        return {QRect(defaultGeometry.topLeft(), saved->normal.size()), saved->maximized};
    // One shared pixel is enough to count as on screen. An empty list of screens leads to the
    // default.
    const bool onScreen = std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
        return screen.intersects(saved->normal);
    });
    return onScreen ? *saved : WindowPlacement{defaultGeometry, false};
}

std::optional<WindowPlacement> readPlacementFile(const QString& path) {
    QFile file(path);
    // The size is checked before anything is read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return std::nullopt;
    return parsePlacement(file.read(kMaxFileSize));
}

bool writePlacementFile(const QString& path, const WindowPlacement& placement) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and puts it in place of the old one only in commit(),
    // so the earlier returns leave the old file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = serializePlacement(placement);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace lumora::host
