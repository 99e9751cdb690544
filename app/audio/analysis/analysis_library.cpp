/*
 * Loads the analysis library by absolute path and looks up its exports through one shared QLibrary
 * handle. open() succeeds only once la_version resolves, so that export is known to exist
 * afterwards, while other names may still give nullptr.
 */
#include "analysis_library.h"

#include "core/platform/module_location.h"

#include <QDir>
#include <QLibrary>

namespace lumora::audio {

namespace {

QString loadError(const QString& reason) {
    return QStringLiteral("cannot load native analysis library: ") + reason;
}

}  // namespace

QString AnalysisLibrary::defaultDirectory() {
    return platform::moduleDirectory(reinterpret_cast<const void*>(&AnalysisLibrary::defaultDirectory));
}

// path_ is filled from library_ because the parameter has been moved from by then; this relies on
// library_ being declared before path_.
AnalysisLibrary::AnalysisLibrary(std::shared_ptr<QLibrary> library)
    : library_(std::move(library)), path_(library_->fileName()) {}

Result<AnalysisLibrary> AnalysisLibrary::open(const QString& directory) {
    const QString path = QDir(directory).absoluteFilePath(QString::fromLatin1(kAnalysisLibraryFile));
    // Never unloaded: QLibrary's destructor leaves the library mapped, and nothing
    // here calls unload(), so code a worker still runs cannot disappear under it.
    auto library = std::make_shared<QLibrary>(path);
    if (!library->load())
        return Error{loadError(library->errorString())};
    AnalysisLibrary opened(std::move(library));
    if (!opened.resolve("la_version"))
        return Error{loadError(QStringLiteral("la_version is missing in ") + path)};
    return opened;
}

void* AnalysisLibrary::resolve(const char* symbol) const noexcept {
    // A moved-from object has a null library_, so resolve() gives nullptr there and version()
    // falls back to 0.
    return library_ ? reinterpret_cast<void*>(library_->resolve(symbol)) : nullptr;
}

std::int32_t AnalysisLibrary::version() const noexcept {
    using VersionFn = std::int32_t (*)();
    auto fn = reinterpret_cast<VersionFn>(resolve("la_version"));
    return fn ? fn() : 0;
}

}  // namespace lumora::audio
