/*
 * Gathers licence texts through callbacks that run when entries() is called, so registering reads
 * no file. The shipped texts come from Qt resources, with one collector for each package.
 */
#include "core/licenses/license_registry.h"

#include <QFile>

namespace lumora {

void LicenseRegistry::addCollector(Collector collector) {
    collectors_.push_back(std::move(collector));
}

std::vector<LicenseEntry> LicenseRegistry::entries() const {
    std::vector<LicenseEntry> all;
    // Nothing is cached: each call runs the collectors again and returns entries the caller owns.
    for (const Collector& collect : collectors_) {
        // The loop keeps the returned vector alive, so its entries can be moved out instead of
        // copied.
        for (LicenseEntry& entry : collect())
            all.push_back(std::move(entry));
    }
    return all;
}

LicenseRegistry::Collector licenseFromResource(QString package, QString path) {
    // The lambda owns both strings because it runs after this function has returned.
    return [package = std::move(package), path = std::move(path)] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::vector<LicenseEntry>{};
        return std::vector<LicenseEntry>{
            LicenseEntry{{package}, QString::fromUtf8(file.readAll())}};
    };
}

void registerExtraLicenses(LicenseRegistry& registry) {
    struct Shipped {
        const char* package;
        const char* resource;
    };
    // The order of the rows is the order of their entries, as each row appends one collector.
    static constexpr Shipped kShipped[] = {
        {"Be Vietnam Pro font", ":/licenses/fonts/OFL.txt"},
        {"Unicode Unihan (Han Viet data)", ":/licenses/unicode-license.txt"},
        {"m17n-db (Han Viet data)", ":/licenses/m17n-db.txt"},
        {"libsndfile", ":/licenses/libsndfile.txt"},
        {"FFmpeg", ":/licenses/ffmpeg.txt"},
        {"Qt", ":/licenses/qt.txt"},
        {"libmpv", ":/licenses/libmpv.txt"},
        {"TagLib", ":/licenses/taglib.txt"},
        {"SQLite", ":/licenses/sqlite.txt"},
        {"SQLiteCpp", ":/licenses/sqlitecpp.txt"},
        {"ICU", ":/licenses/icu.txt"},
        {"libpulse", ":/licenses/libpulse.txt"},
        {"Material Icons font", ":/licenses/icons/LICENSE"},
    };
    for (const Shipped& item : kShipped) {
        registry.addCollector(licenseFromResource(QString::fromUtf8(item.package),
                                                  QString::fromLatin1(item.resource)));
    }
}

}  // namespace lumora
