/*
 * Opens the track menu, action sheets, choice sheets and the track info sheet by passing a model
 * or an id to a view through a signal. The QJSValue overloads read script objects into the C++
 * types and then call the typed overloads, which do the work. A sheet model belongs to the host
 * and is deleted after it reports finished; with no view listening it is closed at once instead of
 * waiting for one. The track menu differs: it belongs to its opener and is reused. Callbacks of
 * the menu's navigation and of choice sheets are dropped once their opener has gone.
 */
#include "ui/sheets/sheet_host.h"

#include "core/app_logger.h"
#include "core/service_container.h"
#include "data/providers/data_entries.h"
#include "ui/context/app_context.h"
#include "ui/library/track_view_sources.h"
#include "ui/sheets/notices.h"
#include "ui/sheets/track_menu_model.h"
#include "ui/theme/screen_metrics.h"

#include <QJSEngine>
#include <QMetaMethod>
#include <QPointer>

namespace lumora::ui {

namespace {

const QString kMenuName = QStringLiteral("track-menu-model");

// Anything but an object gives undefined, so optional arguments and their fields can be read
// without testing them first.
QJSValue member(const QJSValue& object, const char* name) {
    return object.isObject() ? object.property(QString::fromLatin1(name)) : QJSValue();
}

bool given(const QJSValue& value) {
    return !value.isUndefined() && !value.isNull();
}

// The test matters because toString() would turn a missing field into the text "undefined".
QString textOf(const QJSValue& object, const char* name) {
    const QJSValue value = member(object, name);
    return given(value) ? value.toString() : QString();
}

// Follows script truthiness: a missing field is false, but the non-empty string "false" is true.
bool flagOf(const QJSValue& object, const char* name) {
    return member(object, name).toBool();
}

// Calls a view's callback; its failure is the view's, reported and absorbed.
void callBack(QJSValue function, const QJSValueList& arguments = {}) {
    if (!function.isCallable())
        return;
    // A script exception comes back as an error value and goes no further than the log.
    const QJSValue result = function.call(arguments);
    if (result.isError())
        appLogger().warning(QStringLiteral("A sheet's callback failed"), result.toString());
}

QJSValue scriptValue(QObject* opener, const QVariant& value) {
    // The opener's engine can convert objects and lists too; without it only simple values are
    // made, so an int 3 becomes the number 3 and types not listed below become their text.
    if (QJSEngine* engine = opener ? qjsEngine(opener) : nullptr)
        return engine->toScriptValue(value);
    switch (value.typeId()) {
        case QMetaType::Bool:
            return QJSValue(value.toBool());
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return QJSValue(value.toDouble());
        default:
            return QJSValue(value.toString());
    }
}

}  // namespace

SheetHost::SheetHost(ServiceContainer& services, Notices& notices, QObject* parent)
    : QObject(parent), services_(services), notices_(notices) {}

SheetHost::~SheetHost() = default;

SheetHost* SheetHost::create(QQmlEngine* engine, QJSEngine*) {
    return AppContext::singleton<SheetHost>(engine, "Sheets");
}

void SheetHost::setWindowWidth(qreal width) {
    if (qFuzzyCompare(width, windowWidth_))
        return;
    windowWidth_ = width;
    emit windowWidthChanged();
}

bool SheetHost::trackMenuAsSheet(qreal windowWidth) noexcept {
    return screenSizeFor(windowWidth) == ScreenSize::mobile;
}

bool SheetHost::hasViews(const QMetaMethod& request) const {
    return isSignalConnected(request);
}

TrackMenuModel* SheetHost::menuFor(QObject* opener) {
    // One menu per opener, living as long as it does: actions that answer later (the
    // playlist removal's notice) reach the menu only while the opener lives.
    QObject* owner = opener ? opener : this;
    // Reuse also keeps the connections below single; made again at each opening, they would show
    // one notice several times.
    if (auto* menu = owner->findChild<TrackMenuModel*>(kMenuName, Qt::FindDirectChildrenOnly))
        return menu;
    auto* menu = new TrackMenuModel(services_, owner);
    menu->setObjectName(kMenuName);
    menu->setOpener(opener);
    QJSEngine::setObjectOwnership(menu, QJSEngine::CppOwnership);
    // A null guard can mean that there never was an opener or that it has gone; hadOpener tells
    // the two apart, and only the second case drops the call.
    QPointer<QObject> guard(opener);
    connect(menu, &TrackMenuModel::trackInfoRequested, this,
            [this, guard, hadOpener = opener != nullptr](const QString& trackId,
                                                         const std::function<void()>& navigate) {
                if (hadOpener && !guard)
                    return;
                // The menu's navigation speaks to views that go with its opener.
                std::function<void()> onNavigate;
                // Left empty when the menu gave none, so that showTrackInfoSheet() sends a null
                // action.
                if (navigate) {
                    onNavigate = [guard, hadOpener, navigate] {
                        if (!hadOpener || guard)
                            navigate();
                    };
                }
                showTrackInfoSheet(guard, trackId, std::move(onNavigate));
            });
    connect(menu, &TrackMenuModel::noticeRequested, &notices_,
            [this](const QString& text) { notices_.show(text); });
    return menu;
}

void SheetHost::showTrackMenu(QObject* opener, const Track& track, TrackMenuRequest request) {
    const bool asSheet = trackMenuAsSheet(windowWidth_);
    // Asked first, so that without a view no menu is made or opened.
    if (!hasViews(asSheet ? QMetaMethod::fromSignal(&SheetHost::actionSheetRequested)
                          : QMetaMethod::fromSignal(&SheetHost::trackMenuRequested)))
        return;
    TrackMenuModel* menu = menuFor(opener);
    // Must come before the artwork and the items are read below, since it gives the menu the track
    // they belong to.
    menu->open(track, request.origin, std::move(request.playlistId), request.playlistIndex,
               std::move(request.onNavigate));
    if (!asSheet) {
        // The flag tells a missing position from a real one at 0, 0.
        emit trackMenuRequested(menu, request.position.value_or(QPointF()),
                                request.position.has_value());
        return;
    }
    SheetHeader header;
    header.trackId = track.id;
    header.hasArtwork = true;
    header.artworkSeed = menu->artworkSeed();
    header.artworkPath = menu->artworkPath();
    header.format = AudioFormatValue(track.format);
    showActionSheet(menu->actionItems(), header, opener);
}

void SheetHost::showActionSheet(QList<ActionItem> items, const SheetHeader& header,
                                QObject* opener, std::function<void()> onDone) {
    auto* sheet = new ActionSheetModel(this);
    QJSEngine::setObjectOwnership(sheet, QJSEngine::CppOwnership);
    sheet->setItems(std::move(items), opener);
    // Connected before the check for views, so that the early closed() below finds its listener
    // too. The deletion is deferred because the sheet is still emitting finished.
    connect(sheet, &ActionSheetModel::finished, this, [sheet, onDone = std::move(onDone)] {
        sheet->deleteLater();
        if (onDone)
            onDone();
    });
    if (!hasViews(QMetaMethod::fromSignal(&SheetHost::actionSheetRequested))) {
        sheet->closed();  // nothing shows it: as if dismissed
        return;
    }
    emit actionSheetRequested(sheet, header);
}

void SheetHost::showChoiceSheet(const QString& title, QList<ChoiceOption> options,
                                std::optional<QVariant> selected, QObject* opener,
                                std::function<void(std::optional<QVariant>)> onDone,
                                bool atPick) {
    QPointer<QObject> guard(opener);
    const bool hadOpener = opener != nullptr;
    for (ChoiceOption& option : options) {
        // Wrapped only where there is a handler: an option without one keeps its empty function,
        // while a wrapper around an empty function would throw when called.
        if (option.onLongPress) {
            option.onLongPress = [guard, hadOpener, press = std::move(option.onLongPress)] {
                if (!hadOpener || guard)
                    press();
            };
        }
    }
    auto* sheet = new ChoiceSheetModel(this);
    QJSEngine::setObjectOwnership(sheet, QJSEngine::CppOwnership);
    sheet->setChoices(title, std::move(options), std::move(selected));
    sheet->setYieldsAtPick(atPick);
    // Let go once closed: a value yielded at the pick goes while the sheet still closes.
    connect(sheet, &ChoiceSheetModel::finished, sheet, &QObject::deleteLater);
    // The answer is dropped once a named opener has gone; a caller that named none still gets it.
    sheet->setOnDone([guard, hadOpener, onDone = std::move(onDone)](std::optional<QVariant> value) {
        if (onDone && (!hadOpener || guard))
            onDone(std::move(value));
    });
    // Comes after setOnDone(), so that a sheet closed for want of a view already has its callback.
    if (!hasViews(QMetaMethod::fromSignal(&SheetHost::choiceSheetRequested))) {
        sheet->closed();
        return;
    }
    emit choiceSheetRequested(sheet);
}

bool SheetHost::showTrackMenu(QObject* opener, const QString& trackId, const QJSValue& options) {
    const TrackMap& tracks = services_.get<TracksByIdEntry>().value();
    const auto track = tracks.constFind(trackId);
    // A false result means only that the track is unknown; true comes back even when no view shows
    // the menu.
    if (track == tracks.cend())
        return false;
    TrackMenuRequest request;
    request.origin = trackMenuOriginFromName(textOf(options, "origin"));
    if (const QString playlist = textOf(options, "playlistId"); !playlist.isEmpty())
        request.playlistId = playlist;
    // Index 0 is valid and kept; -1, a text or a missing field leaves the index unset.
    if (const QJSValue index = member(options, "playlistIndex"); index.isNumber() &&
                                                                 index.toInt() >= 0)
        request.playlistIndex = index.toInt();
    if (const QJSValue position = member(options, "position"); given(position)) {
        // A value that cannot be read as a point is ignored, and the request then counts as having
        // no position.
        const QVariant point = position.toVariant();
        if (point.canConvert<QPointF>())
            request.position = point.toPointF();
    }
    // The lambda holds its own QJSValue, which keeps the script function alive after this call
    // returns.
    if (const QJSValue navigate = member(options, "onNavigate"); navigate.isCallable())
        request.onNavigate = [navigate] { callBack(navigate); };
    showTrackMenu(opener, *track, std::move(request));
    return true;
}

void SheetHost::showTrackInfoSheet(QObject* opener, const QString& trackId) {
    showTrackInfoSheet(opener, trackId, {});
}

void SheetHost::showTrackInfoSheet(QObject* opener, const QString& trackId,
                                   std::function<void()> onNavigate) {
    Q_UNUSED(opener);  // the sheet needs nothing of it once open
    // The null action tells the sheet that there is nothing to run on navigation.
    if (!onNavigate) {
        emit trackInfoSheetRequested(trackId, nullptr);
        return;
    }
    // The sheet deletes it when it goes; the host keeps any a sheet never took.
    auto* action = new SheetAction(std::move(onNavigate), this);
    QJSEngine::setObjectOwnership(action, QJSEngine::CppOwnership);
    emit trackInfoSheetRequested(trackId, action);
}

void SheetHost::showActionSheet(QObject* opener, const QJSValue& items, const QJSValue& header) {
    QList<ActionItem> list;
    // A missing list gives undefined, which converts to 0, so the sheet is asked for with no
    // items.
    const int count = member(items, "length").toInt();
    for (int i = 0; i < count; ++i) {
        const QJSValue item = items.property(static_cast<quint32>(i));
        ActionItem action;
        action.icon = {textOf(item, "icon"), flagOf(item, "outlined")};
        action.label = textOf(item, "label");
        action.highlighted = flagOf(item, "highlighted");
        action.key = textOf(item, "key");
        if (const QJSValue tap = member(item, "onTap"); tap.isCallable())
            action.onTap = [tap] { callBack(tap); };
        list << action;
    }
    SheetHeader heading;
    heading.title = textOf(header, "title");
    heading.subtitle = textOf(header, "subtitle");
    heading.trackId = textOf(header, "trackId");
    heading.artworkSeed = textOf(header, "artworkSeed");
    heading.artworkPath = textOf(header, "artworkPath");
    // A seed or a path is enough; a header with only titles gets false.
    heading.hasArtwork = !heading.artworkSeed.isEmpty() || !heading.artworkPath.isEmpty();
    heading.circle = flagOf(header, "circle");
    // The format is filled in only for a track the library knows; an unknown id leaves it at its
    // default and the sheet is still asked for.
    if (!heading.trackId.isEmpty()) {
        const TrackMap& tracks = services_.get<TracksByIdEntry>().value();
        if (const auto track = tracks.constFind(heading.trackId); track != tracks.cend())
            heading.format = AudioFormatValue(track->format);
    }
    showActionSheet(std::move(list), heading, opener);
}

void SheetHost::showChoiceSheet(QObject* opener, const QString& title, const QJSValue& options,
                                const QJSValue& selected, const QJSValue& onPicked,
                                bool atPick) {
    QList<ChoiceOption> list;
    const int count = member(options, "length").toInt();
    for (int i = 0; i < count; ++i) {
        const QJSValue option = options.property(static_cast<quint32>(i));
        ChoiceOption choice;
        choice.value = member(option, "value").toVariant();
        choice.label = textOf(option, "label");
        choice.note = textOf(option, "note");
        choice.sectionTitle = textOf(option, "sectionTitle");
        choice.sectionNote = textOf(option, "sectionNote");
        choice.previewText = textOf(option, "previewText");
        if (const QJSValue press = member(option, "onLongPress"); press.isCallable())
            choice.onLongPress = [press] { callBack(press); };
        list << choice;
    }
    // Stays empty when the caller gave undefined or null, which differs from a selected value such
    // as 0 or false.
    std::optional<QVariant> current;
    if (given(selected))
        current = selected.toVariant();
    // This guard only serves to find the script engine; the typed overload already drops the
    // answer when the opener has gone.
    QPointer<QObject> guard(opener);
    showChoiceSheet(title, std::move(list), std::move(current), opener,
                    [guard, onPicked](std::optional<QVariant> value) {
                        // No value means that nothing was picked, and onPicked is then not called.
                        // A picked value has travelled as a QVariant, so scriptValue() turns it
                        // back for the script.
                        if (value)
                            callBack(onPicked, {scriptValue(guard, *value)});
                    },
                    atPick);
}

}  // namespace lumora::ui
