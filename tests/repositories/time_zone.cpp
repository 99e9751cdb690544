// Every test here reads local time in one zone with daylight saving, whatever the machine's
// zone, so that calendar buckets and hours of the day are the same everywhere.
#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace {

const bool zoneSet = [] {
    qputenv("TZ", QByteArrayLiteral("Europe/Berlin"));
    tzset();
    return true;
}();

}  // namespace
