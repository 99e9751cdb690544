// Showing a file in the file manager, against a file manager of the test's own on a
// private session bus, and the parent folder when none answers.

#include "ui/tracks/show_in_folder.h"

#include "wait.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

class FakeFileManager final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QList<QStringList> shown;

public slots:
    void ShowItems(const QStringList& uris, const QString& startupId) {
        Q_UNUSED(startupId);
        shown << uris;
    }
};

class UrlCatcher final : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

Track at(const QString& location) {
    Track t;
    t.id = QStringLiteral("tr_1");
    t.setLocation(location);
    return t;
}

TEST(ShowInFolder, UrlsOfLocations) {
    EXPECT_FALSE(canShowInFolder(at({})));
    EXPECT_TRUE(canShowInFolder(at(QStringLiteral("/m/a.flac"))));
    EXPECT_EQ(locationUrl(QStringLiteral("/m/Mùa thu/a b.flac")),
              QUrl::fromLocalFile(QStringLiteral("/m/Mùa thu/a b.flac")));
    EXPECT_EQ(locationUrl(QStringLiteral("file:///m/a%20b.flac")).toLocalFile(),
              QStringLiteral("/m/a b.flac"));
    EXPECT_EQ(parentFolderUrl(QStringLiteral("/m/Mùa thu/a.flac")),
              QUrl::fromLocalFile(QStringLiteral("/m/Mùa thu")));
}

TEST(ShowInFolder, AsksTheFileManagerElseOpensTheParentFolder) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected()) << "runs on a private session bus";
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");

    // Nothing answers: the parent folder opens.
    const FolderRevealer revealer;
    revealer.show(at(QStringLiteral("/music/Mùa thu/01 a.flac")));
    ASSERT_TRUE(test::waitUntil([&] { return !catcher.opened.isEmpty(); }));
    EXPECT_EQ(catcher.opened.first(), QUrl::fromLocalFile(QStringLiteral("/music/Mùa thu")));

    FakeFileManager manager;
    ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                                   QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    revealer.show(at(QStringLiteral("/music/Mùa thu/01 a.flac")));
    revealer.show(at({}));  // nothing to show
    // A later call: by the time it reaches the manager, the answers to the ones before it
    // have come back.
    revealer.show(at(QStringLiteral("/music/b.flac")));
    ASSERT_TRUE(test::waitUntil([&] { return manager.shown.size() >= 2; }));
    ASSERT_TRUE(test::waitForPostedEvents());
    ASSERT_EQ(manager.shown.size(), 2);
    // The path as it stands, as a file URI: no separator is rewritten.
    EXPECT_EQ(manager.shown.first(),
              QStringList{QString::fromUtf8(
                  QUrl::fromLocalFile(QStringLiteral("/music/Mùa thu/01 a.flac")).toEncoded())});
    EXPECT_EQ(catcher.opened.size(), 1);

    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    bus.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    bus.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
}

}  // namespace
}  // namespace lumora::ui

#include "show_in_folder_test.moc"
