#pragma once

#include "core/value_holder.h"

#include <QString>

#include <optional>

namespace lumora {
class ServiceContainer;
}

namespace lumora::settings_views {

// appVersionProvider: the program's version text, none when it cannot be told. The
// version is compiled into the program, so it is there from the first read.
class AppVersionEntry final {
public:
    explicit AppVersionEntry(std::optional<QString> version);

    ValueHolder<std::optional<QString>>& holder() noexcept { return holder_; }
    const std::optional<QString>& value() const noexcept { return holder_.value(); }

private:
    ValueHolder<std::optional<QString>> holder_;
};

// "© 2026 <holder>": the year of the local clock, the holder named at build time.
QString copyrightLine(int year);
QString copyrightLine();

// The settings screens' entries: the version (empty: unknown) and the library folders'
// shared track counts.
void declareSettingsViewServices(ServiceContainer& container, const QString& appVersion);

}  // namespace lumora::settings_views
