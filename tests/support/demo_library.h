#pragma once

#include <QString>
#include <QStringList>

namespace lumora::test {

class AppServices;

// What the demo library holds once loaded.
struct DemoLibrary {
    QString musicDir;
    QStringList trackIds;  // in the order the files were written
    QString playlistId;
};

// Real track lengths (three to five minutes) look right in pictures but take seconds
// per file to encode; tests take ten-second tracks.
enum class DemoLength { Short, Real };

// Writes a small music collection under musicDir and loads it into the services: four
// albums (Vietnamese, Chinese and English titles; three with a cover picture), lyrics
// side files, liked tracks, a playlist and plays over two years (most in the last few
// weeks). Empty on failure.
// Used by the screenshots and by view tests that want a library that looks lived in.
DemoLibrary buildDemoLibrary(AppServices& app, const QString& musicDir,
                             DemoLength length = DemoLength::Short);

}  // namespace lumora::test
