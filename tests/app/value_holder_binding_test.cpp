/*
 * Checks that a QML binding on a ValueHolder's value property shows the held text at load and
 * follows a later set() from C++.
 */
#include "core/value_holder.h"
#include "qml_harness.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

class ValueHolderBinding : public test::QmlTest {};

TEST_F(ValueHolderBinding, ViewsFollowTheHeldValue) {
    ValueHolder<QString> title(QStringLiteral("First"));
    QObject* view = qml.loadText(R"(
        import QtQuick
        Item {
            property QtObject holder
            property string shown: holder ? holder.value : ""
        })",
                                 {{QStringLiteral("holder"), QVariant::fromValue<QObject*>(&title)}});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->property("shown").toString(), QStringLiteral("First"));
    title.set(QStringLiteral("Second"));
    // Read straight after set() with no wait, so the binding has to update synchronously.
    EXPECT_EQ(view->property("shown").toString(), QStringLiteral("Second"));
}

}  // namespace
}  // namespace lumora
