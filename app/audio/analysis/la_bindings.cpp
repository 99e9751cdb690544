/*
 * Turns the library's exported names into typed function pointers. bindExports() opens the library
 * and fills the slots in order, and tryLoad() adds a check that the library and the application
 * agree on the size of the result record. A caller gets either a complete set of bindings or none.
 */
#include "la_bindings.h"

namespace lumora::audio {

namespace {

void report(const BindingError& onError, const QString& text) {
    if (onError)
        onError(text);
}

// Views a typed function pointer as a void* slot, so one loop can fill exports of different
// signatures.
template <class Fn>
void** slot(Fn& fn) {
    return reinterpret_cast<void**>(&fn);
}

}  // namespace

QString sizeMismatch(const QString& record, const QString& native, const QString& expected) {
    return record + QStringLiteral(" size mismatch: native ") + native +
           QStringLiteral(", app expects ") + expected;
}

bool bindExports(const QString& directory,
                 std::initializer_list<std::pair<const char*, void**>> exports,
                 const BindingError& onError) {
    auto library = AnalysisLibrary::open(directory);
    if (!library.ok()) {
        report(onError, library.error().message);
        return false;
    }
    for (const auto& [name, target] : exports) {
        void* fn = library->resolve(name);
        // Slots before the missing name are already written, so after false the set may be half
        // filled; tryLoad() then drops its local copy.
        if (!fn) {
            report(onError, QStringLiteral("cannot load native analysis library: ") +
                                QLatin1String(name) + QStringLiteral(" is missing"));
            return false;
        }
        *target = fn;
    }
    return true;
}

std::optional<LaBindings> LaBindings::tryLoad(const BindingError& onError,
                                              const QString& directory) {
    LaBindings b;
    if (!bindExports(directory,
                     {{"la_version", slot(b.version)},
                      {"la_options_size", slot(b.optionsSize)},
                      {"la_result_size", slot(b.resultSize)},
                      {"la_default_options", slot(b.defaultOptions)},
                      {"la_set_option", slot(b.setOption)},
                      {"la_analyze", slot(b.analyze)}},
                     onError))
        return std::nullopt;
    // The library writes its result into memory sized by the application, so the sizes must match
    // before analyze is called. A native size of 1120 would be reported as "la_result size
    // mismatch: native 1120, app expects 1112".
    const std::int32_t size = b.resultSize();
    if (size != kLaResultSize) {
        report(onError, sizeMismatch(QStringLiteral("la_result"), QString::number(size),
                                     QString::number(kLaResultSize)));
        return std::nullopt;
    }
    return b;
}

}  // namespace lumora::audio
