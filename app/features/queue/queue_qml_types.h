#pragma once

// The QML types of lumora_queue, registered with the Lumora module of app.so (see
// app/ui/ui_qml_types.h for why by hand). The registered classes cannot be final: QML's
// registration derives from them.

#include "features/queue/queue_list_model.h"
#include "features/queue/queue_sheet.h"
#include "features/queue/queue_view_model.h"
#include "ui/context/app_context.h"

#include <QtQml/qqml.h>

struct LumoraQueueListModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::queue::QueueListModel)
    QML_NAMED_ELEMENT(QueueListModel)
    QML_UNCREATABLE("Made by the queue's view model.")
};

struct LumoraQueueViewModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::queue::QueueViewModel)
    QML_NAMED_ELEMENT(QueueViewModel)
};

struct LumoraQueueSheetModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::queue::QueueSheetModel)
    QML_NAMED_ELEMENT(QueueSheetModel)
    QML_UNCREATABLE("Made by the queue sheet's opener.")
};

struct LumoraQueueSheetForeign {
    Q_GADGET
    QML_FOREIGN(lumora::queue::QueueSheetOpener)
    QML_NAMED_ELEMENT(QueueSheetOpener)
    QML_SINGLETON

public:
    static lumora::queue::QueueSheetOpener* create(QQmlEngine* engine, QJSEngine*) {
        return lumora::ui::AppContext::singleton<lumora::queue::QueueSheetOpener>(
            engine, "QueueSheetOpener");
    }
};
