/*
 * Gives the layout preferences a readable one-line form and a hash.
 */
#include "core/settings/value_types.h"

#include <QHashFunctions>

namespace lumora::settings {

QString LayoutPrefs::toString() const {
    const auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    // Seventeen significant digits tell any two different doubles apart. A whole number gets a
    // decimal part, so 300 prints as "300.0", while 1e+20 already has an exponent and is left
    // alone.
    const auto d = [](double v) {
        QString s = QString::number(v, 'g', 17);
        if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')))
            s += QStringLiteral(".0");
        return s;
    };
    return QStringLiteral("LayoutPrefs(sidebarWidth: ") + d(sidebarWidth) +
           QStringLiteral(", sidebarCollapsed: ") + b(sidebarCollapsed) +
           QStringLiteral(", rightPanelOpen: ") + b(rightPanelOpen) +
           QStringLiteral(", rightPanelMode: ") + enumText(rightPanelMode) +
           QStringLiteral(", rightPanelWidth: ") + d(rightPanelWidth) +
           QStringLiteral(", libraryViewMode: ") + enumText(libraryViewMode) +
           QStringLiteral(", librarySort: ") + enumText(librarySort) +
           QStringLiteral(", libraryFilter: ") + enumText(libraryFilter) +
           QStringLiteral(", listeningMode: ") + b(listeningMode) + QLatin1Char(')');
}

std::size_t qHash(const LayoutPrefs& p, std::size_t seed) noexcept {
    // These are the same nine members the defaulted equality compares, so equal values hash
    // equally. A member added to the struct belongs here and in toString() as well.
    return qHashMulti(seed, p.sidebarWidth, p.sidebarCollapsed, p.rightPanelOpen,
                      static_cast<int>(p.rightPanelMode), p.rightPanelWidth,
                      static_cast<int>(p.libraryViewMode), static_cast<int>(p.librarySort),
                      static_cast<int>(p.libraryFilter), p.listeningMode);
}

}  // namespace lumora::settings
