/*
 * Describes the app's pages in one table and builds locations from it. A page names its path, its
 * component, the tabs it is mounted under and perhaps a parent, so paths and page trees follow
 * from the table alone. The registry owns the pages and indexes them by id; building a path looks
 * a page up, fills in its parameters and climbs to its parent, while the child queries scan the
 * table in order. The table is not changed after construction, which keeps the pointers it hands
 * out valid.
 */
#include "shell/app_pages.h"

#include <QRegularExpression>

#include <algorithm>

namespace lumora::shell {

QString tabRootPath(AppTab tab) {
    switch (tab) {
        case AppTab::home:
            return QStringLiteral("/");
        case AppTab::search:
            return QStringLiteral("/search");
        case AppTab::library:
            return QStringLiteral("/library");
        case AppTab::settings:
            return QStringLiteral("/settings");
    }
    // Reached only by a value outside the enum, such as a cast integer; it then counts as home.
    return QStringLiteral("/");
}

QString tabRootId(AppTab tab) {
    switch (tab) {
        case AppTab::home:
            return QStringLiteral("home");
        case AppTab::search:
            return QStringLiteral("search");
        case AppTab::library:
            return QStringLiteral("library");
        case AppTab::settings:
            return QStringLiteral("settings");
    }
    return QStringLiteral("home");
}

bool AppPage::mountedUnder(AppTab tab) const noexcept {
    return std::find(tabs.begin(), tabs.end(), tab) != tabs.end();
}

UnknownPageError::UnknownPageError(QString value)
    : std::invalid_argument("Unknown AppPage"), value_(std::move(value)) {}

// The index maps ids to positions and not to pointers, so it still holds if the registry is copied
// or moved. emplace keeps the first entry, so of two pages with one id find returns the earlier.
AppPageRegistry::AppPageRegistry(std::vector<AppPage> pages) : pages_(std::move(pages)) {
    for (std::size_t i = 0; i < pages_.size(); ++i)
        byId_.emplace(pages_[i].id, i);
}

const AppPage* AppPageRegistry::find(const QString& id) const noexcept {
    const auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &pages_[it->second];
}

const AppPage& AppPageRegistry::operator[](const QString& id) const {
    if (const AppPage* page = find(id))
        return *page;
    throw UnknownPageError(id);
}

// Copies the text between parameters and replaces each ":name" with its encoded value, then puts
// the parent's path in front by recursion. "album/:id" with id 7 becomes "album/7", and
// "settings.audio.eq" becomes "audio/eq". The same params serve the whole chain, and a cycle of
// parents would never end.
QString AppPageRegistry::relativePath(const QString& id, const PathParams& params) const {
    static const QRegularExpression parameter(QStringLiteral(":([A-Za-z0-9_]+)"));
    const AppPage& page = (*this)[id];
    QString filled;
    qsizetype from = 0;
    for (auto it = parameter.globalMatch(page.relativePath); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        filled += page.relativePath.mid(from, m.capturedStart() - from);
        filled += encodeComponent(params.value(m.captured(1)));
        from = m.capturedEnd();
    }
    filled += page.relativePath.mid(from);
    if (page.parentId)
        return relativePath(*page.parentId, params) + QLatin1Char('/') + filled;
    return filled;
}

QString AppPageRegistry::location(const QString& id, const PathParams& params,
                                  const QString& prefix, const QueryItems& query) const {
    // The prefix must not end in a slash: "/settings" gives "/settings/audio/eq", and an empty
    // prefix gives "/album/7". The home tab therefore takes an empty prefix, not its root path
    // "/".
    return withQuery(prefix + QLatin1Char('/') + relativePath(id, params), query);
}

std::vector<const AppPage*> AppPageRegistry::childrenOf(
    AppTab tab, const std::optional<QString>& parentId) const {
    std::vector<const AppPage*> children;
    for (const AppPage& page : pages_) {
        // Two empty optionals compare equal, which is how an absent parentId selects the top-level
        // pages.
        if (page.parentId == parentId && page.mountedUnder(tab))
            children.push_back(&page);
    }
    return children;
}

std::vector<const AppPage*> AppPageRegistry::lumChildrenOf(
    const std::optional<QString>& parentId) const {
    std::vector<const AppPage*> children;
    for (const AppPage& page : pages_) {
        if (page.parentId == parentId && page.underLum)
            children.push_back(&page);
    }
    return children;
}

namespace {

// The dots in an id carry no structure; only the parent field nests a page. "settings.audio" has
// no parent and sits right below its tab, while "settings.audio.eq" names it as parent. Pages with
// no tabs, such as "stats", are reached only below "/lum".
std::vector<AppPage> pageTable() {
    using T = AppTab;
    const std::vector<AppTab> detail{T::home, T::search, T::library};
    const std::vector<AppTab> settings{T::settings};
    const std::vector<AppTab> none;
    const std::optional<QString> top;
    const std::optional<QString> stats = QStringLiteral("stats");
    const std::optional<QString> audio = QStringLiteral("settings.audio");
    const auto page = [](const char* id, const char* path, const char* component,
                         const std::vector<AppTab>& tabs, const std::optional<QString>& parent,
                         bool underLum) {
        return AppPage{QString::fromLatin1(id),
                       QString::fromLatin1(path),
                       QString::fromLatin1(component),
                       tabs,
                       parent,
                       underLum};
    };
    constexpr char sections[] = "SettingsSectionsPage";
    return {
        page("album", "album/:id", "AlbumPage", detail, top, true),
        page("artist", "artist/:id", "ArtistPage", detail, top, true),
        page("playlist", "playlist/:id", "PlaylistPage", detail, top, true),
        page("liked", "liked", "LikedPage", detail, top, true),
        page("folder", "folder", "FolderPage", {T::library}, top, false),
        page("stats", "stats", "StatsPage", none, top, true),
        page("stats.tracks", "tracks", "StatsSeeAllPage", none, stats, true),
        page("stats.artists", "artists", "StatsSeeAllPage", none, stats, true),
        page("stats.albums", "albums", "StatsSeeAllPage", none, stats, true),
        page("spectrum", "spectrum/:id", "SpectrumPage", detail, top, true),
        page("quality", "quality", "QualityPage", none, top, true),
        page("settings.appearance", "appearance", sections, settings, top, false),
        page("settings.names", "names", sections, settings, top, false),
        page("settings.language", "language", sections, settings, top, false),
        page("settings.library", "library", sections, settings, top, false),
        page("settings.playback", "playback", sections, settings, top, false),
        page("settings.audio", "audio", sections, settings, top, false),
        page("settings.audio.eq", "eq", "EqPage", settings, audio, false),
        page("settings.audio.replaygain", "replaygain", "ReplayGainPage", settings, audio, false),
        page("settings.about", "about", sections, settings, top, false),
        page("settings.experimental", "experimental", sections, settings, top, false),
    };
}

}  // namespace

const AppPageRegistry& appPages() {
    // A local static is built once, even when threads race to the first call, and page pointers
    // taken from it stay valid until the program exits.
    static const AppPageRegistry registry(pageTable());
    return registry;
}

}  // namespace lumora::shell
