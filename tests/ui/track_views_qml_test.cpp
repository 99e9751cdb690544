// The name views, the track information and a QML-made track list, loaded headless over
// the real container and a demo library; any QML warning fails.

#include "app_qml_test.h"
#include "test_strings.h"
#include "demo_library.h"
#include "temp_dir.h"
#include "wait.h"

#include "data/providers/data_entries.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::QmlHarness;

using lumora::test::qs;

// Every test here begins with a demo library already built and published, so a view given one of
// its ids finds the record on its first lookup instead of racing the library's arrival.
class TrackViewsQml : public test::AppQmlTest {
protected:
    void SetUp() override {
        // The module's own views by name, as a file inside the module sees them.
        qml.engine().addImportPath(QStringLiteral("qrc:/"));
        // The demo files go under the temporary directory; the returned ids are the only link
        // between the C++ side and the views, which receive nothing but strings.
        demo_ = test::buildDemoLibrary(app, music_.path());
        // A fatal failure in SetUp also skips the test body, so tests may index the first tracks
        // without checking the size again.
        ASSERT_EQ(demo_.trackIds.size(), 12);
        // The map of tracks by id can fill after the build call has returned. Loading a view
        // before all 12 are there could leave its texts empty.
        ASSERT_TRUE(test::waitUntil(
            [&] { return services().get<TracksByIdEntry>().value().size() == 12; }));
    }

    test::TempDir music_;
    test::DemoLibrary demo_;
};

TEST_F(TrackViewsQml, NameViewsTrackInfoAndAListLoadWithoutWarnings) {
    // The root's two properties are filled in from C++, because the ids exist only at run time.
    // Each view has an objectName, through which the checks below reach it.
    const QByteArray source = R"qml(
import QtQuick
import Lumora

Item {
    id: root
    property string trackId
    property list<string> listIds
    width: 720
    height: 900

    Column {
        width: root.width
        TrackNameLines { objectName: "lines"; width: 300; trackId: root.trackId; tooltip: true }
        EntityNameText {
            objectName: "entity"; width: 300
            entityType: "artist"; entityId: "none"; originalName: "<b>x</b> & y"
        }
        ArtistNamesText { objectName: "artists"; width: 300; artistIds: ["missing"] }
        NameDetailBlock { objectName: "detail"; width: 300; trackId: root.trackId; title: "T" }
        EditNamesButton { objectName: "edit" }
        TrackInfoContent { objectName: "info"; width: 400; trackId: root.trackId }
        ListView {
            objectName: "list"
            width: root.width
            height: 300
            model: TrackListModel { objectName: "model"; trackIds: root.listIds }
            delegate: Text {
                required property string key
                required property string titleText
                objectName: key
                text: titleText
                textFormat: Text.StyledText
            }
        }
    }
}
)qml";
    const QString first = demo_.trackIds.first();
    QObject* root =
        qml.loadText(source, {{qs("trackId"), first},
                              {qs("listIds"), QStringList{demo_.trackIds[0], demo_.trackIds[1]}}});
    ASSERT_NE(root, nullptr);
    // A missing item gives an empty string, so the contains() checks fail with a normal message
    // instead of dereferencing null.
    const auto textOf = [&](const char* name) {
        QObject* item = QmlHarness::find(root, qs(name));
        return item ? item->property("text").toString() : QString();
    };
    EXPECT_TRUE(textOf("track-name-title").contains(qs("Chiều trên phố cũ")));
    EXPECT_TRUE(textOf("track-name-artists").contains(qs("Nhóm Sông Hồng")));
    // The entity id matches nothing, so the original name is shown. Its markup must come out
    // escaped, "<b>" as "&lt;b&gt;", or a name could style the text.
    EXPECT_TRUE(textOf("entity").contains(qs("&lt;b&gt;x&lt;/b&gt; &amp; y")));
    EXPECT_TRUE(textOf("name-detail-original").contains(qs("T")));
    // A ListView may create its delegates after the load returns, so wait for the second row. The
    // key joins the track id and the row's position, hence "#1" here and "#0" below.
    ASSERT_TRUE(test::waitUntil(
        [&] { return QmlHarness::find(root, demo_.trackIds[1] + qs("#1")) != nullptr; }));
    // The temporary byte array lives until the full expression ends, so the pointer stays valid
    // throughout the call to textOf.
    EXPECT_TRUE(textOf((demo_.trackIds[0] + qs("#0")).toUtf8().constData())
                    .contains(qs("Chiều trên phố cũ")));
    EXPECT_NE(QmlHarness::find(root, qs("track-info-row-0")), nullptr);
    EXPECT_NE(QmlHarness::find(root, qs("track-info-copy-path")), nullptr);
}

}  // namespace
}  // namespace lumora
