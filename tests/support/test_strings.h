#pragma once

#include <QString>

namespace lumora::test {

// A UTF-8 literal as a QString, for tables of cases.
inline QString qs(const char* s) {
    return QString::fromUtf8(s);
}

}  // namespace lumora::test
