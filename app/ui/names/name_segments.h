#pragma once

// How a laid-out name is drawn: each segment in the style of its tier, the separators
// always quiet, as one styled text for a QML Text (textFormat: Text.StyledText).

#include "domain/display_name.h"
#include "ui/theme/app_colors.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace lumora::ui {

struct NameStyle {
    QColor color;
    int weight = 400;
    bool italic = false;

    friend bool operator==(const NameStyle&, const NameStyle&) = default;
};

// original: textPrimary at 600; user: textSecondary at 400; automatic: the warm accent
// at 400, italic.
NameStyle tierStyle(const AppColors& colors, NameTier tier);

// " · " or ", " of the original tier: drawn as a separator whatever the options say.
bool isNameSeparator(const NameSegment& segment);

struct SpanOptions {
    // The colour of the stored name's segments instead of their tier's (separators keep
    // theirs); a highlighted row title passes primary.
    std::optional<QColor> originalColor;
    // Subtitles draw the stored name in the user tier's style, so it does not stand out.
    bool subtitle = false;

    static SpanOptions asSubtitle(bool subtitle = true) {
        SpanOptions options;
        options.subtitle = subtitle;
        return options;
    }
    static SpanOptions withOriginalColor(const QColor& color, bool subtitle = false) {
        SpanOptions options;
        options.originalColor = color;
        options.subtitle = subtitle;
        return options;
    }
};

// The style of each segment, in order.
QList<NameStyle> segmentStyles(const AppColors& colors, const NameSegments& segments,
                               const SpanOptions& options = {});

// One styled text of the segments. Names are escaped and keep their blanks, so a title
// typed as "<b>x</b> & y" shows exactly so. Styled text knows bold but no other weight:
// a weight of 600 or more draws with the bold face.
QString segmentsSpan(const AppColors& colors, const NameSegments& segments,
                     const SpanOptions& options = {});

// text made safe for styled text: markup characters as entities, every blank after the
// first of a run as a non-breaking space (styled text folds runs of blanks).
QString escapeStyledText(const QString& text);

// The segments' texts joined, without styling.
QString plainText(const NameSegments& segments);

}  // namespace lumora::ui
