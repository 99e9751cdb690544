// The statistics pages and the product page in the root view over the application's
// container, driven through element keys, in both languages, with no QML warning.
#include "app_qml_test.h"
#include "data/local/db/app_database.h"
#include "data/local/local_queries.h"
#include "data/local/repositories/local_listening_stats_repository.h"
#include "data/providers/data_entries.h"
#include "domain/repositories.h"
#include "l10n/language_controller.h"
#include "lumora/desktop_settings.h"
#include "shell/app_router.h"
#include "stats_fixture.h"
#include "test_strings.h"

#include <QFont>
#include <QQmlComponent>
#include <deque>
#include <functional>
#include <memory>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using namespace std::chrono_literals;
using lumora::test::qs;
using test::statsAt;

// Opens the root window over the fixture's container and finds elements by objectName. A test
// writes its plays first, then calls openRoot and go, and only then looks for elements, because
// shown and go work on the window that openRoot left in root_.
class StatsViews : public test::AppQmlTest {
protected:
    void SetUp() override {
        // The dates and the peak hour expected below belong to this time zone; a fatal failure
        // here skips the test body.
        ASSERT_EQ(qgetenv("TZ"), QByteArray("Europe/Berlin")) << "run through CTest";
    }

    // Returns null when the loaded root is no window, so callers assert on the result. The width
    // is the caller's because the page's layout depends on it; the height is fixed at 800.
    QQuickWindow* openRoot(int width) {
        root_ = qml.load(QStringLiteral("qrc:/Lumora/Main.qml"));
        auto* window = qobject_cast<QQuickWindow*>(root_);
        if (window) {
            window->resize(width, 800);
            window->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        return window;
    }

    void go(const char* location) {
        services().get<shell::AppRouter>().go(QString::fromUtf8(location));
        // Elements are looked up and clicked right after this call, so it returns only after
        // waiting for the pages to come to rest.
        EXPECT_TRUE(test::QmlHarness::waitPagesStill(qobject_cast<QQuickWindow*>(root_)));
    }

    // Searches breadth first from the window's content and returns the first visible item with
    // this objectName. An invisible item is skipped together with its children, so nullptr means
    // absent or hidden, which is how the tests check that something is gone. Opacity and clipping
    // play no part: an item scrolled out of view is still found.
    QQuickItem* shown(const char* key) const {
        auto* window = qobject_cast<QQuickWindow*>(root_);
        QList<QQuickItem*> pending{window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (!item->isVisible())
                continue;
            if (item->objectName() == QLatin1String(key))
                return item;
            pending.append(item->childItems());
        }
        return nullptr;
    }

    // Searches anew on each try, for up to ten seconds, since the element may not exist until the
    // figures are in.
    bool waitShown(const char* key) {
        return test::waitUntil([&] { return shown(key) != nullptr; }, 10000);
    }

    // The item is looked up again on each try, because the page may replace it while loading. A
    // property the item does not have reads as an empty string, so a wrong name ends in a timeout
    // rather than an error.
    bool waitText(const char* key, const char* property, const QString& text) {
        return test::waitUntil(
            [&] {
                QQuickItem* item = shown(key);
                return item && item->property(property).toString() == text;
            },
            10000);
    }

    // ASSERT_TRUE returns from this function alone: a failed click marks the test as failed, but
    // the test's body goes on.
    static void click(QQuickItem* item) { ASSERT_TRUE(test::QmlHarness::click(item)); }

    void setLanguage(l10n::Language language) {
        services().get<l10n::LanguageController>().setLanguage(language);
        QCoreApplication::processEvents();
    }

    // Last week 100 min, this week 60 + 40 + 12 = 112 min in three plays of two tracks; the third
    // track stays unplayed. Everything lies in March 2025, so the month and the year both hold 212
    // min in four plays. The first write that fails ends the chain.
    bool writeWeeks() {
        return library.build(3) && library.play(0, statsAt(2025, 3, 5), 100min) &&
               library.play(0, statsAt(2025, 3, 10), 60min) &&
               library.play(1, statsAt(2025, 3, 11, 8), 40min) &&
               library.play(1, statsAt(2025, 3, 11, 21), 12min);
    }

    // app belongs to the base class and therefore exists before the library is built from it.
    test::StatsLibrary library{app};
    QObject* root_ = nullptr;
};

TEST_F(StatsViews, TheStatisticsPageShowsThePeriodInBothLanguages) {
    ASSERT_TRUE(writeWeeks());
    ASSERT_NE(openRoot(1280), nullptr);
    go("/lum/stats");
    ASSERT_TRUE(waitShown("stats-hero"));
    EXPECT_TRUE(waitText("stats-delta-text", "text", qs("↑ 12% vs last week")));
    EXPECT_EQ(shown("stats-period-label")->property("text").toString(), qs("Mar 10 – Mar 16, 2025"));
    // The page opens at the current week, the latest there is; after one step back the button is
    // enabled.
    EXPECT_FALSE(shown("stats-next")->isEnabled());
    EXPECT_TRUE(waitShown("stats-timeline"));
    EXPECT_TRUE(waitShown("stats-hours"));
    EXPECT_TRUE(waitShown("stats-all-tracks"));
    // Each play here has a listened time, so there is nothing for the note to explain.
    EXPECT_EQ(shown("stats-note"), nullptr);

    // A bar's tip, then away again.
    ASSERT_TRUE(waitShown("stats-bar-1"));
    // The same bar opens and closes the tip: the first click shows it, the second takes it away.
    click(shown("stats-bar-1"));
    ASSERT_TRUE(waitShown("stats-tip"));
    click(shown("stats-bar-1"));
    EXPECT_TRUE(test::waitUntil([&] { return shown("stats-tip") == nullptr; }));

    click(shown("stats-prev"));
    EXPECT_TRUE(waitText("stats-period-label", "text", qs("Mar 3 – Mar 9, 2025")));
    EXPECT_TRUE(shown("stats-next")->isEnabled());

    setLanguage(l10n::Language::vietnamese);
    // Vietnamese writes the month and the year once when both ends share them.
    EXPECT_TRUE(waitText("stats-period-label", "text", qs("3 – 9/3/2025")));

    click(shown("stats-chip-all"));
    // The whole history has no neighbouring period, so both the navigator and the change go, while
    // the total stays.
    ASSERT_TRUE(test::waitUntil([&] { return shown("stats-navigator") == nullptr; }));
    EXPECT_TRUE(test::waitUntil([&] { return shown("stats-delta") == nullptr; }));
    EXPECT_TRUE(waitShown("stats-hero"));
}

TEST_F(StatsViews, AnEmptyWeekShowsItsSentence) {
    ASSERT_TRUE(library.build(1));
    ASSERT_NE(openRoot(480), nullptr);
    go("/lum/stats");
    // Waiting for the sentence first makes the next check meaningful: the hero is missing because
    // the week is empty, not because it is still loading.
    ASSERT_TRUE(waitText("stats-empty-title", "text", qs("No plays in the week of Mar 10 – Mar 16, 2025")));
    EXPECT_EQ(shown("stats-hero"), nullptr);
    setLanguage(l10n::Language::vietnamese);
    EXPECT_TRUE(waitText("stats-empty-title", "text", qs("Chưa có lượt nghe trong tuần 10 – 16/3/2025")));
}

TEST_F(StatsViews, OneColumnUpTo999AndTwoFrom1000) {
    ASSERT_TRUE(writeWeeks());
    // One pixel below the limit. The same window is then widened to 1000, so the page has to
    // change its layout while open.
    QQuickWindow* window = openRoot(999);
    ASSERT_NE(window, nullptr);
    go("/lum/stats");
    ASSERT_TRUE(waitShown("stats-hero"));
    QQuickItem* header = shown("stats-header");
    ASSERT_NE(header, nullptr);
    const double narrowPage = header->width();
    // A single column is at most 640 wide; a header wider than that shows that the second column
    // is there.
    EXPECT_LE(narrowPage, 640);
    window->resize(1000, 800);
    ASSERT_TRUE(test::waitUntil([&] { return shown("stats-header")->width() > 640; }));
    // The rankings sit beside the cards: the tracks' header is level with the hero.
    ASSERT_TRUE(waitShown("stats-all-tracks"));
    // Scene coordinates make the two comparable although they have different parents.
    const double heroTop = shown("stats-hero")->mapToScene({0, 0}).y();
    const double tracksTop = shown("stats-all-tracks")->mapToScene({0, 0}).y();
    // A header and a figure need not start at exactly the same height, hence the margin of 60.
    EXPECT_LT(std::abs(tracksTop - heroTop), 60);
}

// The listened time grows with the text scale and, in a narrow window at the largest
// scale, wraps inside its column instead of running out of it.
TEST_F(StatsViews, TheTotalGrowsWithTheTextAndStaysInItsColumn) {
    ASSERT_TRUE(writeWeeks());
    ASSERT_NE(openRoot(480), nullptr);
    go("/lum/stats");
    ASSERT_TRUE(waitShown("stats-hero"));
    auto& desktop = services().get<DesktopSettings>();
    const DesktopAppearance before = desktop.value();
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        // Starts from the settings as found, so the text scale is the one value that differs
        // between the rounds.
        DesktopAppearance appearance = before;
        appearance.textScale = scale;
        desktop.set(appearance);
        // Wrapping is settled in the layout pass, so positions are read only after it.
        ASSERT_TRUE(test::QmlHarness::waitForLayout(qobject_cast<QQuickWindow*>(root_)));
        QQuickItem* total = shown("stats-hero");
        ASSERT_NE(total, nullptr);
        QList<QQuickItem*> segments;
        for (QQuickItem* child : total->childItems()) {
            // Children without a width draw no part of the total and are left out.
            if (child->width() > 0)
                segments << child;
        }
        ASSERT_FALSE(segments.isEmpty());
        ASSERT_FALSE(segments.first()->childItems().isEmpty());
        QQuickItem* figure = segments.first()->childItems().first();
        // The base size is 32 pixels: 32 at scale 1 and 64 at scale 2.
        EXPECT_EQ(figure->property("font").value<QFont>().pixelSize(), qRound(32 * scale));
        // A segment's x is relative to the total, its parent. Half a pixel allows for fractional
        // widths.
        for (QQuickItem* segment : segments)
            EXPECT_LE(segment->x() + segment->width(), total->width() + 0.5);
        // The check above keeps the segments inside the total; this one keeps the total inside the
        // 480 wide window. Either alone would miss an overflow of the other kind.
        EXPECT_LE(total->mapToScene(QPointF(total->width(), 0)).x(), 480);
    }
    desktop.set(before);
}

TEST_F(StatsViews, SeeAllPagesListTheirRanking) {
    ASSERT_TRUE(writeWeeks());
    ASSERT_NE(openRoot(1280), nullptr);
    struct Case {
        const char* location;
        const char* row;
    };
    const Case cases[] = {{"/lum/stats/tracks", "stats-track-"},
                          {"/lum/stats/artists", "stats-artist-"},
                          {"/lum/stats/albums", "stats-album-"}};
    // No period is chosen here, so each page has to show the current week by itself. The location
    // in the message names the page that failed.
    for (const Case& c : cases) {
        go(c.location);
        ASSERT_TRUE(waitText("stats-see-all-period", "text", qs("Mar 10 – Mar 16, 2025"))) << c.location;
        EXPECT_TRUE(waitShown("stats-see-all-list")) << c.location;
    }
}

TEST_F(StatsViews, TheProductPageListsItsRowsAndThisWeek) {
    ASSERT_TRUE(writeWeeks());
    ASSERT_NE(openRoot(1280), nullptr);
    go("/lum");
    ASSERT_TRUE(waitText("lum-stats", "subtitle", qs("This week: 1 h 52 min")));
    // Below zero, so that a first row at the very top passes too.
    double previous = -1;
    // The order of the keys is part of the check: each row has to lie strictly below the one
    // before.
    for (const char* key : {"lum-settings", "settings-library", "lum-stats", "lum-quality", "settings-about"}) {
        QQuickItem* row = shown(key);
        ASSERT_NE(row, nullptr) << key;
        const double y = row->mapToScene({0, 0}).y();
        EXPECT_GT(y, previous) << key;
        // The icon font knows plain names only: a suffixed one draws nothing.
        EXPECT_FALSE(row->property("icon").toString().endsWith(qs("_outlined"))) << key;
        previous = y;
    }
    EXPECT_EQ(shown("lum-settings")->property("subtitle").toString(),
              qs("Appearance · Name display · Language · Audio & quality"));
    setLanguage(l10n::Language::vietnamese);
    // The same 112 min, put into words again after the change of language without leaving the
    // page.
    EXPECT_TRUE(waitText("lum-stats", "subtitle", qs("Tuần này: 1 giờ 52 phút")));

    // Into the statistics and back.
    click(shown("lum-stats"));
    ASSERT_TRUE(waitShown("stats-hero"));
    services().get<shell::AppRouter>().pop();
    EXPECT_TRUE(waitShown("lum-stats"));
}

// The statistics as the database answers them; the totals (a period's own and the ones
// before it) kept back while `holding`, so that the page's other blocks answer first.
class TotalsHeldRepository final : public ListeningStatsRepository {
public:
    explicit TotalsHeldRepository(std::unique_ptr<ListeningStatsRepository> real)
        : real_(std::move(real)) {}

    // Looked at when the database answers, not when the question is put: a read already on its way
    // is held too if its answer comes after the switch. Tests therefore wait for quiet() before
    // setting it.
    bool holding = false;
    std::deque<std::function<void()>> held;
    // Every read: asked, and answered by the database (a held one too).
    int asked = 0;
    int answered = 0;

    // Nothing asked is still on its way: what is held from now on is what comes next.
    bool quiet() const { return answered == asked; }

    // Holding ends first, so answers to questions asked by these replies pass straight through.
    // Each entry leaves the queue before it runs, and the replies go out in the order the database
    // gave them.
    void release() {
        holding = false;
        while (!held.empty()) {
            std::function<void()> answer = std::move(held.front());
            held.pop_front();
            answer();
        }
    }

    // The answer is counted after it was passed on or held. If the reply itself asks again, asked
    // rises first, so quiet() does not turn true in between. A held answer keeps its own copy of
    // the reply and the result.
    void totals(const StatsRange& range, QObject* r, Reply<ListeningTotals> done) override {
        ++asked;
        real_->totals(range, r, [this, done = std::move(done)](Result<ListeningTotals> answer) {
            if (holding)
                held.push_back([done, answer]() { done(answer); });
            else
                done(std::move(answer));
            ++answered;
        });
    }
    void timeline(const StatsRange& range, StatsBucket bucket, QObject* r,
                  Reply<QList<TimelineBucket>> done) override {
        real_->timeline(range, bucket, r, counted(std::move(done)));
    }
    void hourOfDay(const StatsRange& range, QObject* r,
                   Reply<QList<std::chrono::milliseconds>> done) override {
        real_->hourOfDay(range, r, counted(std::move(done)));
    }
    void topTracks(const StatsRange& range, int limit, QObject* r,
                   Reply<QList<TopEntry<Track>>> done) override {
        real_->topTracks(range, limit, r, counted(std::move(done)));
    }
    void topArtists(const StatsRange& range, int limit, QObject* r,
                    Reply<QList<TopEntry<Artist>>> done) override {
        real_->topArtists(range, limit, r, counted(std::move(done)));
    }
    void topAlbums(const StatsRange& range, int limit, QObject* r,
                   Reply<QList<TopEntry<Album>>> done) override {
        real_->topAlbums(range, limit, r, counted(std::move(done)));
    }
    void firstTimedPlayAt(QObject* r, Reply<std::optional<Instant>> done) override {
        real_->firstTimedPlayAt(r, counted(std::move(done)));
    }

private:
    // Wraps a reply so that the read is counted but never held. The wrapper is made before the
    // real call starts, so asked is raised first even if the answer comes at once. It refers to
    // this repository, which has to outlive the reads it has sent.
    template <class T>
    Reply<T> counted(Reply<T> done) {
        ++asked;
        return [this, done = std::move(done)](Result<T> answer) {
            done(std::move(answer));
            ++answered;
        };
    }

    std::unique_ptr<ListeningStatsRepository> real_;
};

// While another period loads, the page goes on showing the figures it has, with the texts
// of the period they belong to: the change against the week before stays "vs last week"
// after a tap on "Year", while the year's chart is in already, until the year's totals
// arrive (with no plays in 2024 the year
// has no change to show); an empty week stays "No plays in the week of …" after a tap on
// "Month" until March answers.
TEST_F(StatsViews, KeptFiguresKeepTheirPeriodsTextsUntilTheNewOnesArrive) {
    ASSERT_TRUE(writeWeeks());
    // Filled by the factory when the container builds the repository, which is why the null check
    // comes after the page has shown its figures. The factory must be declared before the window
    // opens, or the page would read from another repository.
    TotalsHeldRepository* gate = nullptr;
    services().declare<ListeningStatsRepository>(
        [&gate](ServiceContainer& c) -> std::unique_ptr<ListeningStatsRepository> {
            // Wraps a local repository on the container's database, so the figures are the real
            // ones and just their timing is controlled.
            auto made = std::make_unique<TotalsHeldRepository>(
                std::make_unique<LocalListeningStatsRepository>(LocalQueries(c.get<AppDatabase>())));
            gate = made.get();
            return made;
        });
    ASSERT_NE(openRoot(1280), nullptr);
    go("/lum/stats");
    ASSERT_TRUE(waitText("stats-delta-text", "text", qs("↑ 12% vs last week")));
    ASSERT_NE(gate, nullptr);
    // The subline, not the total: "3 plays" for the week turns into "4 plays" for the year, so the
    // text has to change once the year's totals arrive.
    const QString hero = shown("stats-subline")->property("text").toString();

    // The year's chart arrives first.
    ASSERT_TRUE(test::waitUntil([&] { return gate->quiet(); }));
    gate->holding = true;
    click(shown("stats-chip-year"));
    ASSERT_TRUE(waitText("stats-period-label", "text", qs("2025")));
    // The year's own totals and those of 2024.
    ASSERT_TRUE(test::waitUntil([&] { return gate->held.size() == 2; }));
    ASSERT_TRUE(test::waitUntil([&] {
        QQuickItem* chart = shown("stats-timeline-chart");
        // Twelve values, one for each month, show that the year's chart is in while its totals are
        // still held.
        return chart && chart->property("values").value<QList<double>>().size() == 12;
    }));
    // Compared as std::string, which a failure message prints as readable text.
    EXPECT_EQ(shown("stats-delta-text")->property("text").toString().toStdString(),
              "↑ 12% vs last week");
    EXPECT_EQ(shown("stats-subline")->property("text").toString().toStdString(),
              hero.toStdString());
    gate->release();
    EXPECT_TRUE(test::waitUntil([&] {
        QQuickItem* line = shown("stats-subline");
        return line && line->property("text").toString() != hero;
    }));
    EXPECT_TRUE(test::waitUntil([&] { return shown("stats-delta") == nullptr; }));

    // Back to weeks, two before this one: nothing played then.
    click(shown("stats-chip-week"));
    // Choosing the week again starts at the current one, so two steps back lead to Feb 24 – Mar 2.
    click(shown("stats-prev"));
    click(shown("stats-prev"));
    const QString emptyWeek = qs("No plays in the week of Feb 24 – Mar 2, 2025");
    ASSERT_TRUE(waitText("stats-empty-title", "text", emptyWeek));
    ASSERT_TRUE(test::waitUntil([&] { return gate->quiet(); }));
    gate->holding = true;
    // quiet() is also true before the page has asked anything new; the count tells that state from
    // the one where the month's reads have been answered.
    const int askedBefore = gate->asked;
    click(shown("stats-chip-month"));
    ASSERT_TRUE(waitText("stats-period-label", "text", qs("March 2025")));
    // The month's totals held, its other blocks in.
    ASSERT_TRUE(test::waitUntil([&] { return gate->asked > askedBefore && gate->quiet(); }));
    // March's own totals and February's; the label has already moved on while the sentence below
    // still speaks of the week.
    EXPECT_EQ(gate->held.size(), 2u);
    EXPECT_EQ(shown("stats-empty-title")->property("text").toString().toStdString(),
              emptyWeek.toStdString());
    gate->release();
    // March holds the 212 min written above, so the total replaces the sentence.
    EXPECT_TRUE(waitShown("stats-hero"));
    EXPECT_EQ(shown("stats-empty-title"), nullptr);
}

// A ranked track whose album the page did not know yet shows the generated artwork, and
// its album's own once the albums arrive, on the page and on its see-all page.
TEST_F(StatsViews, RankedTracksTakeTheirAlbumsArtworkWhenTheAlbumsArrive) {
    ASSERT_TRUE(writeWeeks());
    auto& albums = services().get<AlbumsByIdEntry>();
    // The map is copied next, so it has to be complete: the library's three tracks come with three
    // albums.
    ASSERT_TRUE(test::waitUntil([&] { return albums.value().size() == 3; }));
    const QHash<QString, Album> known = albums.value();
    const QString first = library.ids[0];
    const QString album = services().get<TracksByIdEntry>().value().value(first).albumId;
    ASSERT_TRUE(known.contains(album));
    const QString seed = known.value(album).artwork.seed;
    // "unknown" is the seed of the generated artwork. If the album had the same one, the two
    // states could not be told apart.
    ASSERT_NE(seed, qs("unknown"));
    ASSERT_NE(openRoot(1280), nullptr);
    // Gives an empty string while the row or its artwork is missing. That equals neither seed
    // waited for, so the waits go on until the row is there.
    const auto artworkSeed = [&] {
        QQuickItem* row = shown(("stats-track-" + first).toUtf8().constData());
        QQuickItem* art = row ? test::QmlHarness::find<QQuickItem>(row, qs("stats-rank-artwork"))
                              : nullptr;
        return art ? art->property("seed").toString() : QString();
    };
    for (const char* location : {"/lum/stats", "/lum/stats/tracks"}) {
        SCOPED_TRACE(location);
        // Emptied before the page opens, so the row is first drawn without its album. The second
        // round needs this again, because the first one has put the albums back.
        albums.holder().set({});
        go(location);
        ASSERT_TRUE(test::waitUntil([&] { return artworkSeed() == qs("unknown"); }))
            << artworkSeed().toStdString();
        // Set while the page stays open: the row already shown has to follow the map.
        albums.holder().set(known);
        EXPECT_TRUE(test::waitUntil([&] { return artworkSeed() == seed; }))
            << artworkSeed().toStdString();
    }
}

// The cards' trailing texts ("Peak 20–21 h", the average) stay inside their cards, beside
// the titles, at the page's widths and in both languages.
TEST_F(StatsViews, TheCardsTextsStayInsideTheirCards) {
    ASSERT_TRUE(writeWeeks());
    // Compares the drawn text, not the item, whose width says nothing about overflow. The text is
    // taken as right-aligned: in an item 200 wide, a content 80 wide starts at 120, while one 220
    // wide starts at -20 and may leave the card on the left. Touching the card's edge still counts
    // as inside.
    const auto inside = [](QQuickItem* text, QQuickItem* card) {
        const QRectF box(card->mapToScene(QPointF()), card->size());
        const QRectF drawn(text->mapToScene(QPointF(text->width() - text->property("contentWidth").toDouble(), 0)),
                           QSizeF(text->property("contentWidth").toDouble(),
                                  text->property("contentHeight").toDouble()));
        return box.contains(drawn);
    };
    for (int width : {480, 1000, 1280}) {
        QQuickWindow* window = openRoot(width);
        ASSERT_NE(window, nullptr);
        go("/lum/stats");
        for (const auto language : {l10n::Language::english, l10n::Language::vietnamese}) {
            SCOPED_TRACE(testing::Message() << width << (language == l10n::Language::english ? " en" : " vi"));
            setLanguage(language);
            // Waiting for the hour in the language just set keeps the check from measuring the
            // text of the language before.
            const QString peak =
                language == l10n::Language::english ? qs("20–21 h") : qs("20 – 21 giờ");
            ASSERT_TRUE(test::waitUntil([&] {
                return shown("stats-average") && shown("stats-peak") &&
                       shown("stats-peak")->property("text").toString().contains(peak);
            })) << (shown("stats-peak")
                        ? shown("stats-peak")->property("text").toString().toStdString()
                        : std::string("no peak"));
            // The new text changes the widths, so they are measured after the layout has run.
            ASSERT_TRUE(test::QmlHarness::waitForLayout(window));
            EXPECT_TRUE(inside(shown("stats-peak"), shown("stats-hours")));
            EXPECT_TRUE(inside(shown("stats-average"), shown("stats-timeline")));
        }
        // The language lives in the container and outlasts the window, so it is set back before
        // the next width loads a new root.
        setLanguage(l10n::Language::english);
        qml.release();
    }
}

TEST_F(StatsViews, ViewsAreReady) {
    for (const char* name : {"StatsPage", "StatsSeeAllPage", "LumPage", "StatsFrame", "StatsControls",
                             "StatsContent", "StatsHero", "StatsCard", "StatsChart", "StatsTip",
                             "StatsBarAxis", "StatsHourAxis", "StatsRankRow", "StatsSectionHeader",
                             "StatsCardShelf"}) {
        // Each view is compiled on its own, so a mistake is reported under the view's name with
        // the engine's message. A qrc address loads synchronously by default, which allows asking
        // for isReady at once. No object is created, so bindings are not run here.
        QQmlComponent component(&qml.engine(),
                                QUrl(QStringLiteral("qrc:/Lumora/%1.qml").arg(QLatin1String(name))));
        EXPECT_TRUE(component.isReady()) << name << ": " << component.errorString().toStdString();
    }
}

}  // namespace
}  // namespace lumora
