#pragma once

#include <QString>

#include <chrono>

namespace lumora::ui {

// The one text form of a track time: m:ss below an hour ("0:05", "59:59"), h:mm:ss from
// an hour on ("1:00:00"). Whole seconds, cut toward zero; a negative time reads as 0:00.
QString formatDuration(std::chrono::microseconds duration);

}  // namespace lumora::ui
