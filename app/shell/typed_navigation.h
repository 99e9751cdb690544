#pragma once

// The navigation operations of the views. Every location is built from the page table
// under the current tab's prefix, so a page opened from the search tab stays in the
// search tab. "Go" operations replace the stack of the location's branch, "open…"
// operations that push put the page on top and report when it closes.

#include "core/settings/setting_def.h"
#include "domain/quality.h"
#include "shell/app_router.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace lumora::shell {

class TypedNavigation final : public QObject {
    Q_OBJECT

public:
    using PushCompletion = AppRouter::PushCompletion;

    explicit TypedNavigation(AppRouter& router, const AppPageRegistry& registry = appPages(),
                             QObject* parent = nullptr);

    // Routes::tabPrefixOf the path of the router's location.
    Q_INVOKABLE QString currentTabPrefix() const;

    Q_INVOKABLE void openAlbum(const QString& albumId);
    Q_INVOKABLE void openArtist(const QString& artistId);
    Q_INVOKABLE void openPlaylist(const QString& playlistId);
    Q_INVOKABLE void openLiked();

    // The folder page of path, under "/library": go, respectively push.
    Q_INVOKABLE void goFolder(const QString& path);
    Q_INVOKABLE int openFolder(const QString& path);
    int openFolder(const QString& path, PushCompletion onClosed);

    // The quality page under "/lum" for a scope; from QML the scope is its kind
    // ("album", "folder", "playlist"; anything else or an empty ref: the library).
    void goQualityCheck(const QualityScope& scope = LibraryScope{});
    int openQualityCheck(const QualityScope& scope = LibraryScope{}, PushCompletion onClosed = {});
    Q_INVOKABLE void goQualityCheck(const QString& scope, const QString& ref);
    Q_INVOKABLE int openQualityCheck(const QString& scope, const QString& ref);

    Q_INVOKABLE QString spectrumLocation(const QString& trackId) const;
    Q_INVOKABLE int openSpectrum(const QString& trackId);
    int openSpectrum(const QString& trackId, PushCompletion onClosed);

    // The settings page of an identifier, under "/settings"; from QML by its name
    // ("appearance" …); an unknown name opens nothing and returns 0.
    int openSettingsPage(settings::SettingsPageId pageId, PushCompletion onClosed = {});
    Q_INVOKABLE int openSettingsPage(const QString& name);
    Q_INVOKABLE int openEqPage();
    Q_INVOKABLE int openReplayGainPage();
    // The two as plain actions, for settings rows that take one.
    std::function<void()> eqPageAction();
    std::function<void()> replayGainPageAction();

    // Any page of the table under "/lum". An unknown id is a programming error: C++
    // callers get UnknownPageError; from QML it is logged and nothing opens (0).
    int pushLumPage(const QString& id, const PathParams& params, PushCompletion onClosed);
    Q_INVOKABLE int pushLumPage(const QString& id, const QVariantMap& params = {});

    Q_INVOKABLE void goCurrentTabRoot();

private:
    QString underCurrentTab(const char* id, const PathParams& params = {}) const;
    QString folderLocation(const QString& path) const;
    QString qualityLocation(const QualityScope& scope) const;

    AppRouter& router_;
    const AppPageRegistry& registry_;
};

}  // namespace lumora::shell
