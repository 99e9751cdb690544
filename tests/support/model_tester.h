#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>

namespace lumora::test {

// Holds model to QAbstractItemModel's contract for as long as it lives: every signal it
// sends and every answer it gives are checked, and a breach ends the test program. Attach
// it before the model's first row arrives, so that the first fill is checked too.
inline void attachModelTester(QAbstractItemModel* model) {
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal,
                                 model);
}

}  // namespace lumora::test
