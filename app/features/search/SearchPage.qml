import QtQuick
import QtQuick.Controls
import Lumora

// The root page of the search tab. Its query is the location's "q": the page's own field
// (narrow layout) or the top bar's (wide layout) writes it, Back and Forward bring earlier
// ones back. A query shows the results, none the browse view.
// Both views are the Loader's components, which cannot be bound (Qt 6.4), so the page
// stays unbound, and the lint's unqualified check is off where they reach it.
Page {
    id: page

    required property pageRoute route

    readonly property var query: route.query
    readonly property bool inTopBar: TopBarScope.exists
    // The field whose text the page searches: the top bar's or its own.
    readonly property Item searchInput: inTopBar ? TopBarScope.searchField : field.textInput

    objectName: "page-search"
    background: null

    SearchPageModel {
        id: search
        routeQuery: page.query.q ?? ""
        onReplaceText: text => field.setText(text)
    }

    header: Column {
        topPadding: page.inTopBar ? Theme.spacingS : 0
        bottomPadding: page.inTopBar ? 0 : Theme.spacingM

        RootPageHeader {
            visible: !page.inTopBar
            width: page.width
            title: qsTrId("search.title")
        }
        SearchField {
            id: field
            visible: !page.inTopBar
            x: Theme.spacingL
            width: page.width - 2 * Theme.spacingL
            // Not from under the top bar, whose field the user is typing in.
            autofocus: !page.inTopBar && Theme.screenSizeFor(page.Window.width) === Theme.Desktop
            onEdited: text => search.edited(text)
            onSubmitted: text => search.submitted(text)
            onClearRequested: search.clearRequested()
            Component.onCompleted: setText(search.text)
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: search.showsResults ? results : browse
    }

    Component {
        id: results
        SearchResultsView {
            // qmllint disable unqualified
            query: search.query
            field: page.searchInput
            // qmllint enable unqualified
        }
    }
    Component {
        id: browse
        SearchBrowse {}
    }
}
