/*
 * Checks that texts bound with qsTrId in a live QML object change when the controller's language
 * changes, without reloading the object. The controller is tied to the engine and published to QML
 * before the object is loaded; the test then switches the language and reads the same properties
 * again.
 */
#include "l10n/language_controller.h"
#include "test_strings.h"
#include "qml_harness.h"

#include <QQmlContext>

namespace lumora::l10n {
namespace {

using lumora::test::qs;

class QmlTexts : public test::QmlTest {};

TEST_F(QmlTexts, QsTrIdBindingsFollowALanguageChange) {
    // Owned by the engine, so it outlives the objects that bind to it.
    auto& controller = *new LanguageController(QStringList{qs("en-US")}, &qml.engine());
    controller.retranslateOnChange(qml.engine());
    // Set before loading, as the language binding looks this name up when the object is created.
    qml.engine().rootContext()->setContextProperty(qs("languageController"), &controller);

    QObject* root = qml.loadText(R"qml(
        import QtQml
        QtObject {
            property int files: 3
            property string home: qsTrId("shell.nav.home")
            property string files3: qsTrId("folder.playlistSummary.files", files)
            property string files1: qsTrId("folder.playlistSummary.files", 1)
            property string language: languageController.language
            property string missing: qsTrId("shell.nav.nowhere")
        }
    )qml");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->property("home").toString(), qs("Home"));
    EXPECT_EQ(root->property("files3").toString(), qs("3 music files"));
    EXPECT_EQ(root->property("files1").toString(), qs("1 music file"));
    EXPECT_EQ(root->property("language").toString(), qs("en"));
    EXPECT_EQ(root->property("missing").toString(), qs("shell.nav.nowhere"));

    controller.setLanguage(Language::vietnamese);
    EXPECT_EQ(root->property("home").toString(), qs("Trang chủ"));
    EXPECT_EQ(root->property("files3").toString(), qs("3 file nhạc"));
    EXPECT_EQ(root->property("language").toString(), qs("vi"));

    // Changing files after the switch shows that the binding is still alive: it is evaluated again
    // with the new count in the current language.
    root->setProperty("files", 1000);
    EXPECT_EQ(root->property("files3").toString(), qs("1000 file nhạc"));
    controller.setLanguage(Language::english);
    EXPECT_EQ(root->property("files3").toString(), qs("1000 music files"));
}

}  // namespace
}  // namespace lumora::l10n
