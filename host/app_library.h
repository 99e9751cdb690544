#pragma once

#include "lumora/host_api.h"

#include <QLibrary>
#include <QString>

namespace lumora::host {

// The application library, loaded from the "data" folder beside the program.
class AppLibrary {
public:
    // "<programDir>/data/app.so"
    static QString pathBeside(const QString& programDir);

    explicit AppLibrary(const QString& path);

    // Loads the library and resolves its entry point; false with errorString() set.
    bool load();
    // Runs the entry point; false when it is not loaded or reports a failure.
    bool start(const LumoraHostContext& context);

    const QString& errorString() const noexcept { return error_; }

private:
    QLibrary library_;
    LumoraAppEntry entry_ = nullptr;
    QString error_;
};

}  // namespace lumora::host
