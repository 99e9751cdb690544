// The sidebar's library pane over the generated library (5,000 albums and 2,000 artists:
// 7,001 entries with the "all" filter and the liked entry), drawn offscreen at 320 × 800
// over the application's container: the selection following the router's location.
//
// For each change, the UI thread's time from the call that changes the router's location
// (its own resolving included: QML bindings hear locationChanged before any C++ slot) to
// the model's dataChanged for the row that gains the selection, the delegates in view
// updated by then; once over rows in view and once over rows anywhere in the list. Every change
// must move the selection without a reset, insertion, removal or layout change, telling only the
// row that loses the selection and the one that gains it. Target: under 1 ms.
//
// Prints median, p95 and maximum in milliseconds; run: library_pane_bench [changes]

#include "app_services.h"
#include "core/service_container.h"
#include "core/settings/preference_store.h"
#include "core/settings/settings_registry.h"
#include "data/local/db/app_database.h"
#include "bench_app.h"
#include "large_library.h"
#include "shell/app_router.h"
#include "ui/context/app_context.h"
#include "ui/library/library_entries_model.h"
#include "ui/theme/app_fonts.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace lumora;
using ui::LibraryEntriesModel;

constexpr int kEntries = bench::kAlbums + bench::kArtists + 1;

const char kScene[] = R"(
import QtQuick
import Lumora

Window {
    width: 320
    height: 800
    visible: true
    color: Theme.background
    LibraryPane {
        anchors.fill: parent
    }
}
)";

// What the model told its views during one change.
struct Signals {
    int changes = 0;      // dataChanged emissions
    int rowsTold = 0;     // rows they covered
    int otherRoles = 0;   // emissions naming more than the selection
    int structural = 0;   // resets, insertions, removals, layout changes
    bool gained = false;  // the new row was told
};

class Scene {
public:
    Scene() {
        bench::declareLargeLibraryApp(services_, dir_.path());

        engine_ = std::make_unique<QQmlEngine>();
        engine_->addImportPath(QStringLiteral("qrc:/"));
        ui::AppContext::attach(*engine_, services_);
        QQmlComponent component(engine_.get());
        component.setData(kScene, QUrl(QStringLiteral("qrc:/Lumora/LibraryPaneBench.qml")));
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!window_)
            qFatal("the scene did not load: %s", qPrintable(component.errorString()));
        list_ = window_->findChild<QQuickItem*>(QStringLiteral("library-list"));
        model_ =
            list_ ? qobject_cast<LibraryEntriesModel*>(list_->property("model").value<QObject*>())
                  : nullptr;
        if (!model_)
            qFatal("the pane has no entries model");
        if (!bench::spinUntil([this] { return model_->count() >= kEntries; }))
            qFatal("the entries did not load (%d)", model_->count());
        std::printf("entries shown: %d\n", model_->count());

        // After the view's own connections: by then its delegates are updated.
        QObject::connect(
            model_, &QAbstractItemModel::dataChanged, &watch_,
            [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                ++told_.changes;
                told_.rowsTold += last.row() - first.row() + 1;
                if (roles != QList<int>{LibraryEntriesModel::SelectedRole})
                    ++told_.otherRoles;
                if (first.row() <= target_ && target_ <= last.row()) {
                    told_.gained = true;
                    elapsed_ = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
                }
            });
        auto structural = [this] { ++told_.structural; };
        QObject::connect(model_, &QAbstractItemModel::modelReset, &watch_, structural);
        QObject::connect(model_, &QAbstractItemModel::rowsInserted, &watch_, structural);
        QObject::connect(model_, &QAbstractItemModel::rowsRemoved, &watch_, structural);
        QObject::connect(model_, &QAbstractItemModel::rowsMoved, &watch_, structural);
        QObject::connect(model_, &QAbstractItemModel::layoutChanged, &watch_, structural);
        bench::spinUntil([] { return false; }, 500);  // first frames, thumbnails
    }

    ~Scene() {
        window_.reset();
        engine_.reset();
        services_.releaseAll();
    }

    int count() const { return model_->count(); }
    // Rows are at least 56 high.
    int rowsInView() const { return static_cast<int>(list_->height() / 56); }

    // Opens the entry of row; returns the time to its selection, or a negative value
    // after printing what went wrong.
    double open(int row) {
        const QList<int> before = model_->selectedRows();
        told_ = {};
        target_ = row;
        elapsed_ = -1;
        clock_.start();
        router().go(QStringLiteral("/library") + model_->entryAt(row).relativePath());
        QCoreApplication::processEvents();
        const bool expected = before.isEmpty() ? told_.changes == 1 && told_.rowsTold == 1
                                               : told_.changes == 2 && told_.rowsTold == 2;
        if (!told_.gained || told_.structural || told_.otherRoles || !expected ||
            model_->selectedRows() != QList<int>{row}) {
            std::printf(
                "row %d: %d changes over %d rows, %d naming other roles, %d structural, "
                "selected %lld rows\n",
                row, told_.changes, told_.rowsTold, told_.otherRoles, told_.structural,
                static_cast<long long>(model_->selectedRows().size()));
            return -1;
        }
        return elapsed_;
    }

private:
    shell::AppRouter& router() { return services_.get<shell::AppRouter>(); }

    QTemporaryDir dir_;
    ServiceContainer services_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* list_ = nullptr;
    LibraryEntriesModel* model_ = nullptr;
    QObject watch_;
    QElapsedTimer clock_;
    Signals told_;
    int target_ = -1;
    double elapsed_ = -1;
};

// Changes to rows drawn from [first, last], never the row already open.
bool run(Scene& scene, const char* name, int first, int last, int changes) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(first, last);
    std::vector<double> times;
    int open = -1;
    for (int i = 0; i < changes; ++i) {
        int row = pick(random);
        while (row == open)
            row = pick(random);
        const double ms = scene.open(row);
        if (ms < 0)
            return false;
        times.push_back(ms);
        open = row;
    }
    std::printf("%-10s %4d changes  median %.3f ms  p95 %.3f ms  max %.3f ms\n", name, changes,
                bench::percentile(times, 0.5), bench::percentile(times, 0.95), bench::percentile(times, 1.0));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    ui::loadAppFonts();
    const int changes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    bool ok = true;
    {
        Scene scene;
        ok = run(scene, "in view", 0, scene.rowsInView() - 1, changes) &&
             run(scene, "anywhere", 0, scene.count() - 1, changes);
    }
    return ok ? 0 : 1;
}
