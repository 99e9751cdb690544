#pragma once

#include "features/home/home_sections.h"
#include "ui/library/library_entries_model.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QQmlParserStatus>
#include <QTimer>
#include <QVariantList>

namespace lumora {
class ServiceContainer;
}

namespace lumora::home {

class HomeFilterController;
class HomeListsEntry;

// The home page (QML: HomePageModel): which face it shows, the onboarding view, the
// filter chips and the sections' rows. Made by QML, it follows its engine's container.
class HomePageModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool showsBody READ showsBody NOTIFY faceChanged FINAL)
    Q_PROPERTY(Onboarding onboarding READ onboarding NOTIFY faceChanged FINAL)
    // The library folders' paths, for the view that says they hold no songs.
    Q_PROPERTY(QStringList libraryFolders READ libraryFolders NOTIFY faceChanged FINAL)
    // Chip: 0 all, 1 playlists, 2 albums, 3 artists.
    Q_PROPERTY(int selectedChip READ selectedChip NOTIFY filterChanged FINAL)
    Q_PROPERTY(bool homeEmpty READ homeEmpty NOTIFY listsChanged FINAL)
    // The visible sections in order: {id, layout ("quickGrid", "roundShelf",
    // "squareShelf"), titleId}.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY sectionsChanged FINAL)
    Q_PROPERTY(lumora::ui::LibraryEntriesModel* quick READ quick CONSTANT FINAL)
    Q_PROPERTY(lumora::ui::LibraryEntriesModel* played READ played CONSTANT FINAL)
    Q_PROPERTY(lumora::ui::LibraryEntriesModel* added READ added CONSTANT FINAL)

public:
    enum Onboarding { Spinner, AddFolderCard, LibraryEmptyView, LibraryUnreadable };
    Q_ENUM(Onboarding)

    explicit HomePageModel(QObject* parent = nullptr);
    ~HomePageModel() override;

    void bind(ServiceContainer& services);

    bool showsBody() const noexcept { return showsBody_; }
    Onboarding onboarding() const noexcept { return onboarding_; }
    QStringList libraryFolders() const { return folderPaths_; }
    int selectedChip() const noexcept;
    bool homeEmpty() const noexcept { return homeEmpty_; }
    QVariantList sections() const;
    ui::LibraryEntriesModel* quick() const noexcept { return quick_; }
    ui::LibraryEntriesModel* played() const noexcept { return played_; }
    ui::LibraryEntriesModel* added() const noexcept { return added_; }

    // A tap on a chip: a kind chip selects its kind or, selected, returns to all; the
    // selected "All" chip stays.
    Q_INVOKABLE void tapChip(int chip);
    Q_INVOKABLE int quickColumns(bool mobile, double width) const noexcept {
        return quickGridColumns(mobile, width);
    }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void faceChanged();
    void filterChanged();
    void listsChanged();
    void sectionsChanged();

private:
    void updateFace();
    void updateLists();

    ServiceContainer* services_ = nullptr;
    HomeFilterController* filter_ = nullptr;
    HomeListsEntry* lists_ = nullptr;
    QList<HomeSection> visible_;
    bool showsBody_ = false;
    Onboarding onboarding_ = Spinner;
    QStringList folderPaths_;
    bool homeEmpty_ = true;
    QTimer firstLoad_;
    ui::LibraryEntriesModel* quick_;
    ui::LibraryEntriesModel* played_;
    ui::LibraryEntriesModel* added_;
};

}  // namespace lumora::home
