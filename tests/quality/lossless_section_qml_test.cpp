// The track sheet's lossless check and the spectrum page over the application's
// container and the real analysis library, on a generated FLAC scanned into a temporary
// library: the running ring, cancelling on close, the way to the spectrum page through a track menu, and the
// page's stored facts, fresh picture, failed re-run, lost track and "why" choice.
#include "app_qml_test.h"
#include "temp_dir.h"
#include "test_strings.h"
#include "wait.h"

// Shared with the analysis tests; the generated signals and their writer.
#include "lossless_signals.h"

#include "audio/analysis/analysis_providers.h"
#include "audio/analysis/cancel_token.h"
#include "audio/analysis/quality_check_queue.h"
#include "data/providers/data_entries.h"
#include "data/local/scan/library_scanner.h"
#include "features/quality/lossless_section.h"
#include "features/quality/spectrum_page_model.h"
#include "shell/app_router.h"
#include "shell/typed_navigation.h"
#include "ui/sheets/sheet_host.h"
#include "ui/sheets/track_menu_model.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace lumora::quality {
namespace {

using test::QmlHarness;
using test::qs;

// Forwards to the application's analyzer, mirroring each call's token into a native
// flag the test reads, and noting each outcome.
class ObservedRunner final : public audio::LosslessAnalysisRunner {
public:
    // Only a reference is kept, so the wrapped analyser has to outlive this runner.
    explicit ObservedRunner(audio::LosslessAnalysisRunner& real) : real_(real) {}

    // A call made while hold is set is parked whole and reaches the analyser only when the test
    // runs held. Other calls go straight through with their token mirrored and their outcome
    // noted.
    void analyze(const QString& path, audio::CancelToken& token, QObject* receiver,
                 audio::LosslessDone done, audio::AnalyzeOptions options) override {
        if (hold) {
            // The token is captured by reference and the receiver as a bare pointer, so both must
            // still exist when the parked call is released. The callback and options are moved in,
            // which is why the lambda is mutable.
            held = [this, path, &token, receiver, done = std::move(done),
                    options = std::move(options)]() mutable {
                // Cleared before calling analyze again, or the released call would park itself a
                // second time.
                hold = false;
                analyze(path, token, receiver, std::move(done), std::move(options));
            };
            return;
        }
        // The completion callback captures the mirror, which keeps it alive for as long as the
        // analysis can still be cancelled.
        auto mirror = std::make_shared<audio::CancelMirror>(token);
        flags.push_back(mirror->flag());
        real_.analyze(
            path, token, receiver,
            [this, mirror, done = std::move(done)](audio::LosslessAnalysisResult result) {
                // The index is read before the result is moved into done, and is already noted
                // when the caller's callback runs.
                outcomes.push_back(result.index());
                done(std::move(result));
            },
            std::move(options));
    }
    std::optional<int> algoVersion() override { return real_.algoVersion(); }

    // One flag for each forwarded call, in call order. A parked call adds nothing here until it is
    // released.
    std::vector<std::shared_ptr<audio::NativeCancelFlag>> flags;
    std::vector<std::size_t> outcomes;
    // While set, the next call waits in held until the test runs it.
    bool hold = false;
    // Empty until a call is parked, so tests wait for it to become callable before they release
    // it.
    std::function<void()> held;

private:
    audio::LosslessAnalysisRunner& real_;
};

constexpr std::size_t kCancelledOutcome = 2;  // index in LosslessAnalysisResult

// The smallest window that can show sheets: the tests pass this window to SheetHost, and the
// sheet's items are then looked up beneath it.
const QByteArray kSheetWindow = R"qml(
import QtQuick
import QtQuick.Controls
import Lumora

ApplicationWindow {
    width: 480
    height: 900
    visible: true
    SheetLayer {
        anchors.fill: parent
    }
}
)qml";

// Gives each test a library holding one real track, with the queue talking to the analyser through
// runner_, so a test can park a check and see how it ended.
class LosslessSectionViews : public test::AppQmlTest {
protected:
    // The runner is made before the queue is declared, because the factory dereferences runner_
    // when the container builds the queue. The audio file is written before its folder is added,
    // so that the scan finds it.
    void SetUp() override {
        ServiceContainer& c = services();
        runner_ = std::make_unique<ObservedRunner>(c.get<audio::LosslessAnalyzerEntry>());
        c.declare<audio::QualityCheckQueue>([this](ServiceContainer& s) {
            return std::make_unique<audio::QualityCheckQueue>(
                s.get<QualityCheckRepository>(), *runner_,
                s.get<audio::QualityTrackLocator>().locate, s.get<audio::QualityClock>().now);
        });
        // About 47 s of wide-band stereo noise: long enough to report progress.
        const std::vector<double> mono = test::bandNoise(44100, 30, 30, 21000, 0.5, 11);
        std::vector<double> stereo;
        stereo.reserve(mono.size() * 2);
        // Each mono sample is written twice to give interleaved stereo with equal channels: a, b
        // becomes a, a, b, b.
        for (const double v : mono) {
            stereo.push_back(v);
            stereo.push_back(v);
        }
        ASSERT_TRUE(test::writeSamples(music_.path() + qs("/wide.flac"), stereo, 44100, 2,
                                       test::SampleKind::Pcm16, true));
        ASSERT_TRUE(app.addFolder(music_.path()));
        // The entry fills some time after the folder is added, and first() needs a list that is
        // not empty.
        ASSERT_TRUE(test::waitUntil([&] { return !c.get<TracksEntry>().value().isEmpty(); }));
        trackId_ = c.get<TracksEntry>().value().first().id;
    }

    // Loads the section by itself, without a sheet around it. A load failure is only recorded
    // here, since a function that returns a value cannot use ASSERT, so callers check for null
    // themselves.
    QQuickItem* section(const QString& trackId) {
        auto* item = qobject_cast<QQuickItem*>(qml.loadText(
            "import QtQuick\nimport Lumora\n"
            "LosslessCheckSection { width: 440 }",
            {{qs("trackId"), trackId}}));
        EXPECT_NE(item, nullptr);
        return item;
    }

    static LosslessSectionModel* modelOf(QQuickItem* section) {
        return section->property("model").value<LosslessSectionModel*>();
    }

    // Reads the track's check from the repository, not from a model. The outer optional says
    // whether an answer came, the inner one whether a check exists.
    std::optional<StoredQualityCheck> stored() {
        std::optional<std::optional<StoredQualityCheck>> got;
        QObject receiver;
        services().get<QualityCheckRepository>().forTrack(
            trackId_, &receiver, [&](Result<std::optional<StoredQualityCheck>> r) {
                // Both branches become an optional check, so got is filled even when there is no
                // row, and the wait below ends. A failed read also comes out as no check.
                got = r.ok() ? *r : std::nullopt;
            });
        EXPECT_TRUE(test::waitUntil([&] { return got.has_value(); }));
        return got.value_or(std::nullopt);
    }

    // Puts a finished check into the repository without running an analysis. Only the verdict
    // varies; the other facts are fixed, such as a 16 kHz cutoff in a 44.1 kHz file.
    void store(LosslessVerdict verdict) {
        LosslessAnalysis analysis;
        analysis.verdict = verdict;
        analysis.confidence = LosslessConfidence::high;
        analysis.sampleRate = 44100;
        analysis.bitsPerSample = 16;
        analysis.effectiveBits = 16;
        analysis.cutoffHz = 16000;
        analysis.ltas = {-30, -40, -60, -120};
        // Uses the version the real analyser reports, or 0 when it reports none, so the row is not
        // tied to a number written in the test.
        analysis.algoVersion =
            services().get<audio::LosslessAnalyzerEntry>().algoVersion().value_or(0);
        bool saved = false;
        QObject receiver;
        services().get<QualityCheckRepository>().save(trackId_, analysis, &receiver,
                                                      [&](Result<void>) { saved = true; });
        ASSERT_TRUE(test::waitUntil([&] { return saved; }));
    }

    test::TempDir music_;
    std::unique_ptr<ObservedRunner> runner_;
    QString trackId_;
};

TEST(LosslessSectionRules, ViewByFirstThatAppliesAndPercentRounded) {
    using S = QualitySupport;
    using R = LosslessRun;
    using V = LosslessSectionView;
    // Rows pin the order of precedence. Support comes first, so a lossy track shows nothing even
    // with a stored check. Then a run in progress beats a stored check, and a stored check beats a
    // failed or unavailable run: failed gives result with a check and failed without one.
    const struct {
        S support;
        R run;
        bool stored;
        V view;
    } cases[] = {
        {S::lossy, R::idle, true, V::none},
        {S::outOfScope, R::running, false, V::none},
        {S::unsupported, R::idle, true, V::unsupported},
        {S::analysable, R::running, true, V::running},
        {S::analysable, R::failed, true, V::result},
        {S::analysable, R::unavailable, true, V::result},
        {S::analysable, R::unavailable, false, V::unavailable},
        {S::analysable, R::failed, false, V::failed},
        {S::analysable, R::idle, false, V::unchecked},
        {S::analysable, R::idle, true, V::result},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(losslessSectionView(c.support, c.run, c.stored), c.view)
            << static_cast<int>(c.support) << " " << static_cast<int>(c.run) << " " << c.stored;
    }
    // Fractions are clamped to 0 to 1 and rounded to the nearest whole percent, halves upwards:
    // 0.425 and 0.426 both give 43, 0.004 gives 0, and 1.7 gives 100.
    const struct {
        double progress;
        int percent;
    } percents[] = {{0, 0}, {-0.5, 0}, {0.426, 43}, {0.425, 43}, {0.004, 0}, {1.7, 100}};
    for (const auto& p : percents)
        EXPECT_EQ(losslessProgressPercent(p.progress), p.percent) << p.progress;
}

// Records what the ring shows at each change signal, because the states in between are gone by the
// time the result can be examined.
TEST_F(LosslessSectionViews, RunningRingShowsTheProgressThenTheStoredVerdict) {
    QQuickItem* view = section(trackId_);
    ASSERT_NE(view, nullptr);
    LosslessSectionModel* model = modelOf(view);
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return model->viewName() == qs("unchecked"); }));
    EXPECT_TRUE(view->isVisible());
    QObject* percent = QmlHarness::find(view, qs("qc-percent"));
    ASSERT_NE(percent, nullptr);

    struct Seen {
        double progress;
        QString text;
        bool spinning;
    };
    std::vector<Seen> seen;
    // Connected before the click so that the first running state is caught. The label is read
    // inside the signal, so its text has to be up to date with the model's progress by then.
    QObject::connect(model, &LosslessSectionModel::changed, view, [&] {
        if (model->viewName() == qs("running"))
            seen.push_back({model->progress(), percent->property("text").toString(),
                            model->indeterminate()});
    });
    // Emits the button's signal by name, with no mouse event. The handler runs within this call,
    // which is why seen can be checked straight afterwards without waiting.
    QMetaObject::invokeMethod(QmlHarness::find(view, qs("qc-analyse")), "clicked");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().text, qs("0")) << "a spinning ring with 0 before any progress";
    EXPECT_TRUE(seen.front().spinning);
    // A real analysis runs here, hence the limit of a minute.
    ASSERT_TRUE(test::waitUntil([&] { return model->viewName() == qs("result"); }, 60000));
    ASSERT_GE(seen.size(), 2u) << "progress arrived while running";
    // Every recorded state must agree with itself: the label is the rounded percent of that
    // moment's progress, and the ring spins exactly while progress is still zero.
    for (const Seen& s : seen) {
        EXPECT_EQ(s.text, QString::number(losslessProgressPercent(s.progress)));
        EXPECT_EQ(s.spinning, s.progress <= 0);
    }
    EXPECT_TRUE(stored().has_value());
    EXPECT_TRUE(QmlHarness::find<QQuickItem>(view, qs("qc-result"))->isVisible());
}

// Fixes the order as click, close, then analysis, by parking the call. Otherwise a fast machine
// could finish the check before the sheet is closed.
TEST_F(LosslessSectionViews, ClosingTheSheetCancelsTheNativeAnalysisAndChangesNothing) {
    QQuickWindow* window = qobject_cast<QQuickWindow*>(qml.loadText(kSheetWindow));
    ASSERT_NE(window, nullptr);
    auto& sheets = services().get<ui::SheetHost>();
    sheets.showTrackInfoSheet(window, trackId_);
    QQuickItem* view = nullptr;
    // The sheet's content appears some time after the request, so the section is looked up afresh
    // on each poll.
    ASSERT_TRUE(test::waitUntil([&] {
        view = QmlHarness::find<QQuickItem>(window, qs("lossless-check-section"));
        return view && modelOf(view)->viewName() == qs("unchecked");
    }));
    LosslessSectionModel* model = modelOf(view);
    runner_->hold = true;
    QMetaObject::invokeMethod(QmlHarness::find(view, qs("qc-analyse")), "clicked");
    EXPECT_EQ(model->viewName(), qs("running"));
    // Sharing ownership of the token lets the test read it after the model that handed it out has
    // been destroyed.
    const std::shared_ptr<audio::CancelToken> token = model->token();
    ASSERT_NE(token, nullptr);
    // Turns null when the model is destroyed, which is how the test learns that the section has
    // really gone and is not merely hidden.
    QPointer<LosslessSectionModel> alive(model);

    QMetaObject::invokeMethod(QmlHarness::find(window, qs("track-info-sheet")), "close");
    ASSERT_TRUE(test::waitUntil([&] { return alive.isNull(); })) << "the sheet and its section went";
    EXPECT_TRUE(token->isCancelled());
    // The analysis the queue asked for starts only now, whatever the machine's speed.
    ASSERT_TRUE(test::waitUntil([&] { return bool(runner_->held); }));
    // The exchange empties held before the call runs, so the closure executes from a temporary and
    // the member is free again.
    std::exchange(runner_->held, {})();
    ASSERT_TRUE(test::waitUntil([&] { return !runner_->outcomes.empty(); }, 60000));
    // Exactly one call was forwarded. Its token was cancelled before the mirror was made, so a set
    // flag shows that an earlier cancel is carried over too.
    ASSERT_EQ(runner_->flags.size(), 1u);
    EXPECT_TRUE(runner_->flags.front()->isSet());
    EXPECT_EQ(runner_->outcomes.front(), kCancelledOutcome);
    EXPECT_FALSE(stored().has_value());

    // Opened again: not checked, as nothing was stored.
    sheets.showTrackInfoSheet(window, trackId_);
    // The first model was destroyed, so this section is a new one and its state has to come from
    // the repository.
    ASSERT_TRUE(test::waitUntil([&] {
        view = QmlHarness::find<QQuickItem>(window, qs("lossless-check-section"));
        return view && modelOf(view)->viewName() == qs("unchecked");
    }));
}

// Follows the whole path from menu row to info sheet to spectrum page, watching when the caller's
// navigation hook runs relative to the router's change of location.
TEST_F(LosslessSectionViews, ViewSpectrumFromATrackMenuClosesRunsItsNavigationOnceThenPushes) {
    // With a check already stored, the section opens on its result and no analysis is needed.
    store(LosslessVerdict::lossyUpconvert);
    QQuickWindow* window = qobject_cast<QQuickWindow*>(qml.loadText(kSheetWindow));
    ASSERT_NE(window, nullptr);
    auto& router = services().get<shell::AppRouter>();
    const QString spectrum = services().get<shell::TypedNavigation>().spectrumLocation(trackId_);
    const QString start = router.location();

    QStringList navigatedFrom;
    const Track track = services().get<TracksByIdEntry>().value().value(trackId_);
    ui::TrackMenuRequest request;
    // Notes the location at the moment the hook runs. The start location in the list therefore
    // proves that the hook came before the push, and the list's length shows how often it ran.
    request.onNavigate = [&] { navigatedFrom << router.location(); };
    services().get<ui::SheetHost>().showTrackMenu(window, track, std::move(request));
    ui::TrackMenuModel* menu = window->findChild<ui::TrackMenuModel*>();
    ASSERT_NE(menu, nullptr);
    int infoRow = -1;
    // The row is found by its key, so the test does not depend on the order of the menu. If it is
    // missing, infoRow stays at -1 and the assertion stops the test.
    for (int row = 0; row < menu->rowCount(); ++row) {
        if (menu->data(menu->index(row), ui::TrackMenuModel::KeyRole).toString() == qs("track-info"))
            infoRow = row;
    }
    ASSERT_GE(infoRow, 0);
    menu->trigger(infoRow);

    QQuickItem* view = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        view = QmlHarness::find<QQuickItem>(window, qs("lossless-check-section"));
        return view && modelOf(view)->viewName() == qs("result");
    })) << (view ? modelOf(view)->viewName().toStdString() : "no section");
    EXPECT_TRUE(QmlHarness::find<QQuickItem>(view, qs("qc-ltas"))->isVisible());
    modelOf(view)->openSpectrum();
    EXPECT_EQ(navigatedFrom, QStringList{start}) << "once, before the push";
    EXPECT_EQ(router.location(), spectrum);
    // The push is visible at once, but the sheet may take longer to disappear, so only this part
    // waits.
    ASSERT_TRUE(test::waitUntil([&] {
        return !QmlHarness::find(window, qs("track-info-sheet"));
    })) << "the sheet closed";
}

// The width is an ordinary property, so tests can resize the page without a real window. The
// content takes the smaller of that width and the model's maximum: 1280 stays 1280 under a maximum
// of 1400.
const QByteArray kSpectrumPageWindow = R"qml(
import QtQuick
import Lumora

Item {
    id: root
    required property string trackId
    property real windowWidth: 1280
    width: windowWidth
    height: 1200
    SpectrumPageModel {
        id: spectrum
        objectName: "spectrum-model"
        trackId: root.trackId
        windowWidth: root.windowWidth
    }
    SpectrumContent {
        width: Math.min(root.width, spectrum.maxWidth)
        model: spectrum
    }
}
)qml";

class SpectrumPageViews : public LosslessSectionViews {
protected:
    QQuickItem* page() {
        auto* root = qobject_cast<QQuickItem*>(
            qml.loadText(kSpectrumPageWindow, {{qs("trackId"), trackId_}}));
        EXPECT_NE(root, nullptr);
        return root;
    }
    static SpectrumPageModel* pageModel(QQuickItem* root) {
        return QmlHarness::find<SpectrumPageModel>(root, qs("spectrum-model"));
    }
    // Collects the text of the row's direct children in order, skipping those without a text
    // property. A missing row gives an empty list.
    static QStringList timeLabels(QQuickItem* root) {
        QStringList out;
        QQuickItem* row = QmlHarness::find<QQuickItem>(root, qs("spectrum-times"));
        for (QQuickItem* item : row ? row->childItems() : QList<QQuickItem*>()) {
            if (const QVariant text = item->property("text"); text.isValid())
                out << text.toString();
        }
        return out;
    }
    // False when the scan fails or does not answer within 30 seconds; done is read only after the
    // wait has succeeded.
    bool rescanned() {
        std::optional<bool> done;
        QObject receiver;
        services().get<LibraryScanner>().rescanAll(
            &receiver, [&](Result<ScanSummary> r) { done = r.ok(); });
        return test::waitUntil([&] { return done.has_value(); }, 30000) && *done;
    }
};

TEST(SpectrumPageRules, WidthsAndTheWhyChoice) {
    // Both sides of each breakpoint: 1023 gives 720 but 1024 gives 1400, and 599 gives 640 but 600
    // gives 720. The result is an upper limit and may be wider than the window.
    const struct {
        double window;
        double width;
    } widths[] = {{1400, 1400}, {1024, 1400}, {1023, 720}, {600, 720}, {599, 640}, {320, 640}};
    for (const auto& w : widths)
        EXPECT_EQ(spectrumPageMaxWidth(w.window), w.width) << w.window;
    // With no choice made, the second argument decides; once there is a choice, it is ignored.
    EXPECT_TRUE(spectrumWhyExpanded(std::nullopt, true));
    EXPECT_FALSE(spectrumWhyExpanded(std::nullopt, false));
    EXPECT_FALSE(spectrumWhyExpanded(false, true)) << "the user's choice wins";
    EXPECT_TRUE(spectrumWhyExpanded(true, false));

    // Values that need rounding: -41.6 dB shows as −42 with a true minus sign, and a ratio of
    // 0.126 as 13%.
    QualityFacts facts;
    facts.cutoffHz = 16000;
    facts.steepnessDb = -41.6;
    facts.effectiveBits = 16;
    facts.bitsPerSample = 24;
    facts.holeRatio = 0.126;
    EXPECT_EQ(spectrumTileValues(facts, l10n::Language::english),
              (QStringList{qs("16 kHz"), qs("−42 dB"), qs("16 / 24 bit"), qs("13%")}));
    // 19650 Hz is rounded to one decimal, 19,7 kHz, while 16000 above shows none. Vietnamese uses
    // a decimal comma and a space before the percent sign.
    facts.cutoffHz = 19650;
    EXPECT_EQ(spectrumTileValues(facts, l10n::Language::vietnamese),
              (QStringList{qs("19,7 kHz"), qs("−42 dB"), qs("16 / 24 bit"), qs("13 %")}));
}

TEST_F(SpectrumPageViews, StoredCheckFirstThenTheFreshPictureAndAFailedRerunKeepsIt) {
    store(LosslessVerdict::lossyUpconvert);
    // Set before the page loads, because the page asks for an analysis by itself. Parking that
    // call holds the page in its loading phase while the stored facts are examined.
    runner_->hold = true;
    QQuickItem* root = page();
    ASSERT_NE(root, nullptr);
    SpectrumPageModel* model = pageModel(root);
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return model->hasFacts(); }));
    EXPECT_EQ(model->phaseName(), qs("loading"));
    EXPECT_TRUE(model->data()->loading());
    EXPECT_EQ(timeLabels(root), QStringList(5, qs("0:00"))) << "no fresh duration yet";
    EXPECT_EQ(QmlHarness::find(root, qs("verdict-title"))->property("text").toString(),
              qs("Signs of an up-convert from a lossy file"));
    QObject* run = QmlHarness::find(root, qs("spectrum-run"));
    EXPECT_FALSE(run->property("enabled").toBool());

    ASSERT_TRUE(test::waitUntil([&] { return bool(runner_->held); }));
    // hold is off from here on, so the re-run below goes directly to the analyser.
    std::exchange(runner_->held, {})();
    ASSERT_TRUE(test::waitUntil([&] { return model->phaseName() == qs("done"); }, 60000));
    EXPECT_TRUE(model->data()->hasPicture());
    EXPECT_EQ(model->data()->picture().size(), QSize(1024, 512));
    EXPECT_NE(timeLabels(root).last(), qs("0:00"));
    EXPECT_EQ(run->property("text").toString(), qs("Analyse again"));

    // The file goes: the re-run fails, the picture and the facts stay.
    ASSERT_TRUE(QFile::remove(music_.path() + qs("/wide.flac")));
    QMetaObject::invokeMethod(run, "clicked");
    ASSERT_TRUE(test::waitUntil([&] { return model->phaseName() == qs("failed"); }, 60000));
    EXPECT_TRUE(model->data()->hasPicture());
    EXPECT_FALSE(model->data()->loading());
    EXPECT_EQ(run->property("text").toString(), qs("Try again"));
    EXPECT_TRUE(QmlHarness::find<QQuickItem>(root, qs("spectrum-error"))->isVisible());

    // Then the library forgets the track: only the message is left.
    ASSERT_TRUE(rescanned());
    ASSERT_TRUE(test::waitUntil([&] { return model->trackGone(); }));
}

TEST_F(SpectrumPageViews, TheWhyChoiceSurvivesResizes) {
    // Nothing releases the call in this test, so an analysis the page asks for stays parked and
    // cannot change the page meanwhile.
    runner_->hold = true;
    QQuickItem* root = page();
    ASSERT_NE(root, nullptr);
    SpectrumPageModel* model = pageModel(root);
    QQuickItem* body = QmlHarness::find<QQuickItem>(root, qs("spectrum-why-body"));
    ASSERT_TRUE(model && body);
    EXPECT_TRUE(model->whyExpanded()) << "open at first on a desktop window";
    // No choice has been made yet, so the default still follows the width.
    root->setProperty("windowWidth", 500);
    EXPECT_FALSE(model->whyExpanded()) << "closed at first on a narrow one";
    model->toggleWhy();
    EXPECT_TRUE(model->whyExpanded());
    // Crosses the width breakpoints in both directions; the narrow 400 would close the section if
    // the choice were lost.
    for (const int width : {1280, 700, 400, 1600}) {
        root->setProperty("windowWidth", width);
        EXPECT_TRUE(model->whyExpanded()) << width;
    }
    // The second toggle stores an explicit "closed" and does not return to the default, which at
    // 1280 would be open.
    model->toggleWhy();
    root->setProperty("windowWidth", 1280);
    EXPECT_FALSE(model->whyExpanded());
    EXPECT_FALSE(body->isVisible());
}

}  // namespace
}  // namespace lumora::quality
