#pragma once

// How the output test pages read the native side's replies: JSON indented by two blanks,
// the USB transfer statistics on two lines, and reply values in their text form.

#include <QString>
#include <QVariant>

namespace lumora::dev {

// A value as the page prints it: null as "null", lists and maps as compact JSON.
QString spikeText(const QVariant& value);
// The value as JSON with two blanks per level.
QString indentedJson(const QVariant& value);
// The USB statistics line of a "stats" reply; "stats: closed" for a closed stream.
QString formatUsbStats(const QVariantMap& stats);

}  // namespace lumora::dev
