pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora

// The scope picker's body: the title, the segments ("All" picks the whole library), the
// search field and the kind's choices with songs to check, or the empty text.
Item {
    id: picker
    objectName: "quality-scope-picker"

    required property QualityScopePickerModel model
    // The search box's colour: a sheet already stands on surfaceHigh, so it takes a step up.
    property color fieldColor: Theme.surfaceHigh

    implicitHeight: column.implicitHeight

    Connections {
        target: picker.model
        function onClearSearch() {
            search.text = ""
        }
    }

    component Segment: Rectangle {
        id: segment
        required property string kind
        required property string label
        readonly property bool selected: segment.kind === picker.model.kind

        objectName: "quality-seg-" + segment.kind
        Layout.fillWidth: true
        Layout.fillHeight: true
        radius: height / 2
        color: segment.selected ? Theme.primary : "transparent"
        Accessible.role: Accessible.Button
        Accessible.name: segment.label
        Accessible.selected: segment.selected

        Text {
            anchors.fill: parent
            text: segment.label
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.text.labelLarge.font.family
            font.pixelSize: Math.round(picker.model.segmentTextSize * Theme.listTextScaler)
            font.weight: Font.DemiBold
            color: segment.selected ? Theme.onPrimary : Theme.textSecondary
        }
        TapHandler {
            onTapped: segment.kind === "all" ? picker.model.pickAll()
                                             : picker.model.setKind(segment.kind)
        }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: Theme.spacingM

        Text {
            Layout.fillWidth: true
            text: qsTrId("quality.picker.title")
            font.family: Theme.listText.titleMedium.font.family
            font.pixelSize: Math.round(picker.model.titleSize * Theme.listTextScaler)
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Theme.touchTargetSize - Theme.spacingS
            radius: height / 2
            color: "transparent"
            border.color: Theme.divider
            border.width: Theme.dividerThickness

            RowLayout {
                anchors.fill: parent
                anchors.margins: Theme.spacingXxs
                spacing: 0
                Segment {
                    kind: "all"
                    label: qsTrId("quality.picker.all")
                }
                Segment {
                    kind: "album"
                    label: qsTrId("quality.picker.album")
                }
                Segment {
                    kind: "folder"
                    label: qsTrId("quality.picker.folder")
                }
                Segment {
                    kind: "playlist"
                    label: qsTrId("quality.picker.playlist")
                }
            }
        }

        Rectangle {
            objectName: "quality-scope-search"
            Layout.fillWidth: true
            implicitHeight: Theme.touchTargetSize
            radius: Theme.radiusMedium
            color: picker.fieldColor

            MaterialIcon {
                id: searchIcon
                anchors.left: parent.left
                anchors.leftMargin: Theme.spacingM
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: Theme.iconSizeM
                color: Theme.textSecondary
            }
            TextField {
                id: search
                objectName: "quality-scope-search-input"
                anchors.left: searchIcon.right
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.leftMargin: Theme.spacingXs
                anchors.rightMargin: Theme.spacingS
                // Centred on the icon: the style's own paddings would sit the text high.
                topPadding: 0
                bottomPadding: 0
                verticalAlignment: TextInput.AlignVCenter
                placeholderText: picker.model.searchHint
                font: Theme.listText.bodyLarge.font
                color: Theme.textPrimary
                background: null
                onTextEdited: picker.model.searchEdited(search.text)
            }
        }

        ListView {
            id: list
            objectName: "quality-scope-list"
            // No current row of the view's own, and its (invisible) highlight stays put: it
            // glided after a current row that rows coming in above it moved, a frame at a
            // time, so the window kept drawing for seconds after each scan.
            currentIndex: -1
            highlightFollowsCurrentItem: false
            visible: picker.model.emptyText === ""
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: picker.model.options
            delegate: QualityScopePickerRow {
                width: ListView.view.width
                height: Theme.listRowExtent * picker.model.rowScale
                leadingSize: picker.model.leadingSize
                onPicked: index => picker.model.pick(index)
            }
        }

        Text {
            objectName: "quality-scope-empty"
            visible: !list.visible
            Layout.fillWidth: true
            Layout.fillHeight: true
            verticalAlignment: Text.AlignTop
            text: picker.model.emptyText
            wrapMode: Text.Wrap
            font: Theme.listText.bodySmall.font
            color: Theme.textSecondary
        }
    }
}
