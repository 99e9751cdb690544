import QtQuick

PagePlaceholder {
}
