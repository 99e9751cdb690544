#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace lumora {

// One licence as the licence page shows it: the packages it covers and its whole text.
struct LicenseEntry {
    QStringList packages;
    QString text;

    friend bool operator==(const LicenseEntry&, const LicenseEntry&) = default;
};

// The licences the application shows besides its own. Collectors are asked only when
// the licence page asks, so their texts are read then and not at start-up. UI thread.
class LicenseRegistry {
public:
    using Collector = std::function<std::vector<LicenseEntry>()>;

    void addCollector(Collector collector);

    // Every collector's entries, in the order the collectors were added.
    std::vector<LicenseEntry> entries() const;

private:
    std::vector<Collector> collectors_;
};

// A collector of one entry for package whose text is the resource at path; no entry
// when the resource cannot be read.
LicenseRegistry::Collector licenseFromResource(QString package, QString path);

// Adds the licences of what the application ships or links: first the font, the
// Han-Viet data, libsndfile and FFmpeg, then the other libraries and the icon font.
void registerExtraLicenses(LicenseRegistry& registry);

}  // namespace lumora
