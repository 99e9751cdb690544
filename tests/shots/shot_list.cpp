#include "shot_list.h"

#include "demo_library.h"

#include "domain/identifiers.h"
#include "shell/routes.h"

namespace lumora::test {

std::vector<Shot> shotList(const DemoLibrary& demo) {
    const QString firstTrack = demo.trackIds.value(0);
    const QString album = id_factory::albumId(QStringLiteral("Nhóm Sông Hồng"),
                                              QStringLiteral("Mùa thu phố cũ"));
    const QString artist = id_factory::artistId(QStringLiteral("林小雨"));
    const QString folder = shell::encodeComponent(demo.musicDir);
    auto shot = [](const char* name, QString location) {
        return Shot{QString::fromLatin1(name), std::move(location)};
    };
    return {
        shot("home", QStringLiteral("/")),
        shot("search", QStringLiteral("/search")),
        shot("search-query", QStringLiteral("/search?q=m%C6%B0a")),
        shot("library", QStringLiteral("/library")),
        shot("lum", QStringLiteral("/lum")),
        shot("settings", QStringLiteral("/settings")),
        shot("album", QStringLiteral("/album/") + album),
        shot("artist", QStringLiteral("/library/artist/") + artist),
        shot("playlist", QStringLiteral("/playlist/") + demo.playlistId),
        shot("liked", QStringLiteral("/liked")),
        shot("folder", QStringLiteral("/library/folder?path=") + folder),
        shot("stats", QStringLiteral("/lum/stats")),
        shot("stats-tracks", QStringLiteral("/lum/stats/tracks")),
        shot("stats-artists", QStringLiteral("/lum/stats/artists")),
        shot("stats-albums", QStringLiteral("/lum/stats/albums")),
        shot("spectrum", QStringLiteral("/spectrum/") + firstTrack),
        shot("quality", QStringLiteral("/lum/quality")),
        shot("quality-album", QStringLiteral("/lum/quality?scope=album&ref=") + album),
        shot("settings-appearance", QStringLiteral("/settings/appearance")),
        shot("settings-names", QStringLiteral("/settings/names")),
        shot("settings-language", QStringLiteral("/settings/language")),
        shot("settings-library", QStringLiteral("/settings/library")),
        shot("settings-playback", QStringLiteral("/settings/playback")),
        shot("settings-audio", QStringLiteral("/settings/audio")),
        shot("settings-eq", QStringLiteral("/settings/audio/eq")),
        shot("settings-replaygain", QStringLiteral("/settings/audio/replaygain")),
        shot("settings-about", QStringLiteral("/settings/about")),
        shot("settings-experimental", QStringLiteral("/settings/experimental")),
        shot("dev-tokens", QStringLiteral("/dev/tokens")),
        shot("dev-components", QStringLiteral("/dev/components")),
        shot("dev-usb", QStringLiteral("/dev/usb")),
        shot("dev-aaudio", QStringLiteral("/dev/aaudio")),
        shot("dev-playback-log", QStringLiteral("/dev/playback-log")),
        shot("not-found", QStringLiteral("/no/such/page")),
    };
}

}  // namespace lumora::test
