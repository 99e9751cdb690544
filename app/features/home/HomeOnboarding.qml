import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora

// The onboarding view, centred with 16 px around it: a spinner while the tracks or the
// folders load, the add-music card when there is no folder, the view that says the
// folders hold no playable songs, or, when the track list could not be read, the view
// that says so. The first two views come from the add-folder flow's views.
Item {
    id: onboarding

    property int view: HomePageModel.Spinner
    // The library folders, listed by the library-empty view.
    property list<string> folders
    // The add-music card and the library-empty view (AddMusicFolderCard, LibraryEmptyView).
    property Component addFolderCard: Component {
        AddMusicFolderCard {}
    }
    property Component libraryEmptyView: Component {
        LibraryEmptyView {
            // The component is made in this file's context, which the lint cannot follow.
            // qmllint disable unqualified
            folders: onboarding.folders
            // qmllint enable unqualified
        }
    }
    property Component libraryUnreadable: Component {
        LibraryUnreadableView {
            // The scan that could not finish says so below.
            ScanProgressView {
                Layout.fillWidth: true
                textAlignment: Text.AlignHCenter
            }
        }
    }

    implicitHeight: Math.max(loader.implicitHeight, spinner.implicitHeight) + 2 * Theme.spacingL

    BusyIndicator {
        id: spinner
        objectName: "home-onboarding-spinner"
        anchors.centerIn: parent
        visible: onboarding.view === HomePageModel.Spinner
        running: visible
    }

    Loader {
        id: loader
        objectName: onboarding.view === HomePageModel.AddFolderCard
                    ? "home-onboarding-card"
                    : onboarding.view === HomePageModel.LibraryUnreadable
                      ? "home-onboarding-unreadable" : "home-onboarding-empty"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacingL, Theme.onboardingCardWidth)
        active: onboarding.view !== HomePageModel.Spinner
        sourceComponent: onboarding.view === HomePageModel.AddFolderCard
                         ? onboarding.addFolderCard
                         : onboarding.view === HomePageModel.LibraryUnreadable
                           ? onboarding.libraryUnreadable : onboarding.libraryEmptyView
    }
}
