/*
 * Offers one call per destination, so callers need no knowledge of page ids, prefixes or queries.
 * Each call builds a location, mostly through the page registry, and hands it to the router by go
 * or push; the push variants return the router's number and can take a completion. Albums,
 * artists, playlists, liked and spectrum open under the current tab, while folders, quality and
 * settings pages have fixed prefixes.
 */
#include "shell/typed_navigation.h"

#include "core/app_logger.h"

namespace lumora::shell {

namespace {

QString libraryPrefix() {
    return QStringLiteral("/library");
}

QString lumPrefix() {
    return QStringLiteral("/lum");
}

QString settingsPrefix() {
    return QStringLiteral("/settings");
}

PathParams idParam(const QString& id) {
    return {{QStringLiteral("id"), id}};
}

// Runs through parseQualityScope, so an unknown kind or an empty reference means the whole library
// here as well.
QualityScope scopeOf(const QString& kind, const QString& ref) {
    return parseQualityScope({{QStringLiteral("scope"), kind}, {QStringLiteral("ref"), ref}});
}

}  // namespace

// Router and registry are held by reference and must outlive this object.
TypedNavigation::TypedNavigation(AppRouter& router, const AppPageRegistry& registry,
                                 QObject* parent)
    : QObject(parent), router_(router), registry_(registry) {}

// The query is cut off first, because tabPrefixOf accepts only a slash after the prefix:
// "/search?q=a" becomes "/search". Under home or settings the result is empty.
QString TypedNavigation::currentTabPrefix() const {
    return Routes::tabPrefixOf(splitLocation(router_.location()).path);
}

QString TypedNavigation::underCurrentTab(const char* id, const PathParams& params) const {
    return registry_.location(QString::fromLatin1(id), params, currentTabPrefix());
}

void TypedNavigation::openAlbum(const QString& albumId) {
    router_.go(underCurrentTab("album", idParam(albumId)));
}

void TypedNavigation::openArtist(const QString& artistId) {
    router_.go(underCurrentTab("artist", idParam(artistId)));
}

void TypedNavigation::openPlaylist(const QString& playlistId) {
    router_.go(underCurrentTab("playlist", idParam(playlistId)));
}

void TypedNavigation::openLiked() {
    router_.go(underCurrentTab("liked"));
}

// The folder's path travels as the query item "path", not as a path parameter.
QString TypedNavigation::folderLocation(const QString& path) const {
    return registry_.location(QStringLiteral("folder"), {}, libraryPrefix(),
                              {{QStringLiteral("path"), path}});
}

void TypedNavigation::goFolder(const QString& path) {
    router_.go(folderLocation(path));
}

int TypedNavigation::openFolder(const QString& path) {
    return openFolder(path, {});
}

int TypedNavigation::openFolder(const QString& path, PushCompletion onClosed) {
    return router_.push(folderLocation(path), std::move(onClosed));
}

// For the whole library the scope query has no items, so the location carries none.
QString TypedNavigation::qualityLocation(const QualityScope& scope) const {
    return registry_.location(QStringLiteral("quality"), {}, lumPrefix(), qualityScopeQuery(scope));
}

void TypedNavigation::goQualityCheck(const QualityScope& scope) {
    router_.go(qualityLocation(scope));
}

int TypedNavigation::openQualityCheck(const QualityScope& scope, PushCompletion onClosed) {
    return router_.push(qualityLocation(scope), std::move(onClosed));
}

// Takes the scope as two texts and turns them into a QualityScope for the typed overload.
void TypedNavigation::goQualityCheck(const QString& scope, const QString& ref) {
    goQualityCheck(scopeOf(scope, ref));
}

int TypedNavigation::openQualityCheck(const QString& scope, const QString& ref) {
    return openQualityCheck(scopeOf(scope, ref));
}

QString TypedNavigation::spectrumLocation(const QString& trackId) const {
    return underCurrentTab("spectrum", idParam(trackId));
}

int TypedNavigation::openSpectrum(const QString& trackId) {
    return openSpectrum(trackId, {});
}

int TypedNavigation::openSpectrum(const QString& trackId, PushCompletion onClosed) {
    return router_.push(spectrumLocation(trackId), std::move(onClosed));
}

int TypedNavigation::openSettingsPage(settings::SettingsPageId pageId, PushCompletion onClosed) {
    return router_.push(registry_.location(settings::pageIdText(pageId), {}, settingsPrefix()),
                        std::move(onClosed));
}

// Looks the name up among the known pages: "audio" is compared as "settings.audio". An unmatched
// name is logged and gives 0, with nothing pushed.
int TypedNavigation::openSettingsPage(const QString& name) {
    const QString id = QStringLiteral("settings.") + name;
    // Relies on the page ids running without gaps from 0 to experimental; a page added behind
    // experimental would not be found until this bound moves.
    for (int i = 0; i <= static_cast<int>(settings::SettingsPageId::experimental); ++i) {
        const auto pageId = static_cast<settings::SettingsPageId>(i);
        if (settings::pageIdText(pageId) == id)
            return openSettingsPage(pageId);
    }
    appLogger().warning(QStringLiteral("Unknown settings page"), name);
    return 0;
}

int TypedNavigation::openEqPage() {
    return router_.push(
        registry_.location(QStringLiteral("settings.audio.eq"), {}, settingsPrefix()));
}

int TypedNavigation::openReplayGainPage() {
    return router_.push(
        registry_.location(QStringLiteral("settings.audio.replaygain"), {}, settingsPrefix()));
}

// The returned function holds a bare this, so it must not be called after this object is gone; the
// same goes for replayGainPageAction.
std::function<void()> TypedNavigation::eqPageAction() {
    return [this] { openEqPage(); };
}

std::function<void()> TypedNavigation::replayGainPageAction() {
    return [this] { openReplayGainPage(); };
}

int TypedNavigation::pushLumPage(const QString& id, const PathParams& params,
                                 PushCompletion onClosed) {
    return router_.push(registry_.location(id, params, lumPrefix()), std::move(onClosed));
}

// Takes parameters as variants and turns each into text. An UnknownPageError becomes a warning and
// the result 0, while the other overload lets it through to the caller.
int TypedNavigation::pushLumPage(const QString& id, const QVariantMap& params) {
    PathParams filled;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        filled.insert(it.key(), it.value().toString());
    try {
        return pushLumPage(id, filled, {});
    } catch (const UnknownPageError& e) {
        appLogger().warning(QString::fromUtf8(e.what()),
                            e.name() + QStringLiteral(": ") + e.value());
        return 0;
    }
}

// Drops everything behind the tab: "/library/x" leads to "/library". Home and settings have no
// prefix, so both lead to "/".
void TypedNavigation::goCurrentTabRoot() {
    const QString prefix = currentTabPrefix();
    router_.go(prefix.isEmpty() ? QStringLiteral("/") : prefix);
}

}  // namespace lumora::shell
