#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace lumora::engine {

// The address handed to the engine (or the media session) for a stored track or
// picture location: a file URI for a path, the URI itself for http, https, file and
// content URIs, and none for blanks, unparsable text and any other scheme.
std::optional<QUrl> locationToUri(const QString& location);

}  // namespace lumora::engine
