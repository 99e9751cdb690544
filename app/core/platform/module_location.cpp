/*
 * Asks the dynamic loader which loaded object covers an address and returns that file's absolute
 * folder path.
 */
#include "module_location.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace lumora::platform {

QString moduleDirectory(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

}  // namespace lumora::platform
