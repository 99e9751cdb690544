#include "ui/formats/format_duration.h"

namespace lumora::ui {

QString formatDuration(std::chrono::microseconds duration) {
    const long long total =
        duration.count() < 0 ? 0
                             : std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    const long long hours = total / 3600;
    const long long minutes = total % 3600 / 60;
    const long long seconds = total % 60;
    const QChar zero(u'0');
    if (hours == 0)
        return QStringLiteral("%1:%2").arg(minutes).arg(seconds, 2, 10, zero);
    return QStringLiteral("%1:%2:%3")
        .arg(hours)
        .arg(minutes, 2, 10, zero)
        .arg(seconds, 2, 10, zero);
}

}  // namespace lumora::ui
