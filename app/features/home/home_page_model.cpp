/*
 * Presents the home page's state to QML and passes chip taps back to the filter. Once the
 * component is complete, bind() finds the services in the container and listens to them. Changes
 * to tracks or folders go through updateFace(), which chooses between the body and an onboarding
 * view, while new lists go through updateLists() into the three row models. A tap only sets the
 * filter; the new chip and rows come back through the same listeners.
 */
#include "features/home/home_page_model.h"

#include "core/app_logger.h"
#include "core/service_container.h"
#include "data/local/scan/library_scanner.h"
#include "data/local/scan/scanner_providers.h"
#include "data/providers/data_entries.h"
#include "features/home/home_entries.h"
#include "ui/context/app_context.h"
#include "ui/library/library_entries_model.h"

#include <exception>

namespace lumora::home {

namespace {

QString layoutName(HomeSectionLayout layout) {
    switch (layout) {
        case HomeSectionLayout::quickGrid:
            return QStringLiteral("quickGrid");
        case HomeSectionLayout::roundShelf:
            return QStringLiteral("roundShelf");
        case HomeSectionLayout::squareShelf:
            return QStringLiteral("squareShelf");
    }
    return {};
}

}  // namespace

HomePageModel::HomePageModel(QObject* parent)
    : QObject(parent),
      quick_(new ui::LibraryEntriesModel(this)),
      played_(new ui::LibraryEntriesModel(this)),
      added_(new ui::LibraryEntriesModel(this)) {}

HomePageModel::~HomePageModel() = default;

// Called by the QML engine once the object's properties are set. If bind() has already run, it
// returns at once, so no listener is attached twice; without an app context the model keeps its
// initial state.
void HomePageModel::componentComplete() {
    if (services_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    // A service that throws while being fetched leaves a log entry rather than an exception
    // passing through the QML engine.
    try {
        bind(context->services());
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Home page unavailable"), QString::fromUtf8(e.what()));
    }
}

void HomePageModel::bind(ServiceContainer& services) {
    // These pointers are set before any listener is attached, because updateFace() and
    // updateLists() return early while theirs is null.
    services_ = &services;
    filter_ = &services.get<HomeFilterController>();
    lists_ = &services.get<HomeListsEntry>();
    visible_ = lists_->visibleSections();
    emit sectionsChanged();
    filter_->holder().listen(this, [this](const auto&) { emit filterChanged(); });
    lists_->holder().listen(this, [this](const auto&) { updateLists(); });
    services.get<TracksEntry>().holder().listen(this, [this](const auto&) { updateFace(); });
    services.get<TracksEntry>().errorHolder().listen(this, [this](const auto&) { updateFace(); });
    if (services.isDeclared<LibraryFoldersEntry>()) {
        services.get<LibraryFoldersEntry>().holder().listen(this,
                                                            [this](const auto&) { updateFace(); });
    }
    // A first answer equal to the empty start (an empty library, no folders) is not
    // announced by the entries' holders: look again until both have answered.
    firstLoad_.setInterval(50);
    connect(&firstLoad_, &QTimer::timeout, this, [this] { updateFace(); });
    firstLoad_.start();
    // Listeners report later changes, so the present state is read once here and the filter
    // announced to bindings that were evaluated before the services were known.
    updateFace();
    updateLists();
    emit filterChanged();
}

// Gives the chip number for the filter, 0 when there is none or before bind(). The numbering must
// match the kinds array in tapChip().
int HomePageModel::selectedChip() const noexcept {
    if (!filter_ || !filter_->value())
        return 0;
    switch (*filter_->value()) {
        case HomeFilter::playlists:
            return 1;
        case HomeFilter::albums:
            return 2;
        case HomeFilter::artists:
            return 3;
    }
    return 0;
}

void HomePageModel::tapChip(int chip) {
    // Chip 0 clears the filter; numbers outside 0 to 3 are ignored, which also keeps the array
    // index below in range.
    if (!filter_ || chip <= 0 || chip > 3) {
        if (filter_ && chip == 0)
            filter_->set(std::nullopt);
        return;
    }
    const HomeFilter kinds[] = {HomeFilter::playlists, HomeFilter::albums, HomeFilter::artists};
    const HomeFilter kind = kinds[chip - 1];
    // Tapping chip 2 picks kinds[1], albums: with albums already selected the filter is cleared,
    // with artists selected it becomes albums.
    filter_->set(filter_->value() == kind ? std::nullopt : std::optional<HomeFilter>(kind));
}

QVariantList HomePageModel::sections() const {
    QVariantList out;
    for (const HomeSection& s : visible_) {
        out.append(QVariantMap{{QStringLiteral("id"), s.id},
                               {QStringLiteral("layout"), layoutName(s.layout)},
                               {QStringLiteral("titleId"), s.titleId}});
    }
    return out;
}

// Recomputes the whole face from the current services, whoever called: the track and folder
// listeners, the first-load timer or bind().
void HomePageModel::updateFace() {
    if (!services_)
        return;
    const TracksEntry& tracks = services_->get<TracksEntry>();
    HomeFaceInputs in;
    in.hasScanner = services_->isDeclared<LibraryScanner>();
    in.tracksHaveError = tracks.error().has_value();
    in.tracksHaveValue = tracks.loaded();
    in.tracksEmpty = !tracks.loaded() || tracks.value().isEmpty();
    // Loading means neither a value nor an error yet, while tracksEmpty above is also true before
    // the first value.
    in.tracksLoading = !tracks.loaded() && !tracks.error();
    bool foldersKnown = false;
    int folders = 0;
    QStringList paths;
    if (services_->isDeclared<LibraryFoldersEntry>()) {
        const LibraryFoldersEntry& entry = services_->get<LibraryFoldersEntry>();
        // A failed read counts as an answer too, so an error doesn't leave the folders unknown
        // forever.
        foldersKnown = entry.loaded() || entry.error().has_value();
        folders = static_cast<int>(entry.value().size());
        for (const LibraryFolder& folder : entry.value())
            paths.append(folder.path);
    }
    const bool body = showsHomeBody(in);
    Onboarding view = Spinner;
    switch (onboardingView(libraryEmpty(in), foldersKnown, folders, in.tracksHaveError)) {
        case OnboardingView::spinner:
            view = Spinner;
            break;
        case OnboardingView::addFolderCard:
            view = AddFolderCard;
            break;
        case OnboardingView::libraryEmptyView:
            view = LibraryEmptyView;
            break;
        case OnboardingView::libraryUnreadable:
            view = LibraryUnreadable;
            break;
    }
    const bool tracksAnswered = tracks.loaded() || tracks.error().has_value();
    // This must stay above the early return: when the first answers change nothing visible, the
    // timer would otherwise go on firing. An undeclared folders entry isn't waited for.
    if (tracksAnswered && (foldersKnown || !services_->isDeclared<LibraryFoldersEntry>()))
        firstLoad_.stop();
    // The timer calls this every 50 ms during the first load, so faceChanged is emitted only for a
    // real difference.
    if (body == showsBody_ && view == onboarding_ && paths == folderPaths_)
        return;
    showsBody_ = body;
    onboarding_ = view;
    folderPaths_ = paths;
    emit faceChanged();
}

void HomePageModel::updateLists() {
    if (!lists_)
        return;
    const HomeLists& lists = lists_->value();
    quick_->setEntries(lists.quick);
    played_->setEntries(lists.played);
    added_->setEntries(lists.added);
    // The emptiness needs no listener of its own: it depends on the lists and the fixed sections,
    // so it can't change without the lists changing.
    homeEmpty_ = lists_->isEmpty().value();
    emit listsChanged();
}

}  // namespace lumora::home
