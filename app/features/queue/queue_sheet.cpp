/*
 * Presents a new queue sheet through the library dialogs, and declares its opener as a service
 * built on the container's dialogs host.
 */
#include "features/queue/queue_sheet.h"

#include "core/service_container.h"

#include <memory>

namespace lumora::queue {

bool QueueSheetOpener::show() {
    return dialogs_.present(QStringLiteral("queue"), new QueueSheetModel());
}

void declareQueueViewServices(ServiceContainer& container) {
    container.declare<QueueSheetOpener>([](ServiceContainer& c) {
        return std::make_unique<QueueSheetOpener>(c.get<ui::LibraryDialogs>());
    });
}

}  // namespace lumora::queue
