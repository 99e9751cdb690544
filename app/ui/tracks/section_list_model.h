#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QString>

#include <vector>

namespace lumora::ui {

// Several list models laid end to end as one list, for pages that scroll as one (an album's
// disc groups, an artist's popular tracks, a folder's subfolders then its tracks). Each
// row carries the kind of its section ("rowKind", what a DelegateChooser chooses by), the
// section's index ("section") and its row within the section ("sectionRow"); every other
// role is the section's role of the same name. Changes of a section arrive as the same
// ranges moved by the rows before it; a section's reset or layout change becomes the
// removal and insertion of that section's rows alone.
//
// The role names are the union over the sections; a view reads them once, so add the
// sections before handing the model to a view.
class SectionListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    Q_PROPERTY(int sectionCount READ sectionCount NOTIFY sectionCountChanged FINAL)

public:
    enum Role {
        RowKindRole = Qt::UserRole + 1,  // "rowKind"
        SectionRole,                     // "section"
        SectionRowRole,                  // "sectionRow"
        FirstSectionRole,                // the sections' own roles from here on
    };
    Q_ENUM(Role)

    explicit SectionListModel(QObject* parent = nullptr);
    ~SectionListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const;
    int sectionCount() const { return static_cast<int>(sections_.size()); }

    // Adds model (not owned; it leaves the list when destroyed) as a section of kind.
    Q_INVOKABLE int appendSection(QAbstractItemModel* model, const QString& kind);
    Q_INVOKABLE void insertSection(int at, QAbstractItemModel* model, const QString& kind);
    Q_INVOKABLE void removeSection(int at);
    QAbstractItemModel* sectionModel(int at) const;

    // The section of a row and the row within it; -1 for a row outside the list.
    Q_INVOKABLE int sectionOf(int row) const;
    Q_INVOKABLE int rowInSection(int row) const;
    // The first row of a section in the whole list.
    Q_INVOKABLE int sectionStart(int at) const;

    // Calls the section's invokable activate(int) with the row within the section.
    Q_INVOKABLE void activate(int row);
    // Calls the section's invokable moveRow(int, int) when both rows lie in one section.
    Q_INVOKABLE bool moveRow(int from, int to);

signals:
    void countChanged();
    void sectionCountChanged();

private:
    struct Section {
        QAbstractItemModel* model = nullptr;  // identity only once destroyed
        QPointer<QAbstractItemModel> alive;
        QString kind;
        int rows = 0;
        QHash<int, int> roles;  // our role -> the section's
        QList<QMetaObject::Connection> connections;
    };

    int indexOf(const QAbstractItemModel* model) const;
    int offsetOf(int section) const;
    void learnRoles(Section& section);
    void connectSection(QAbstractItemModel* model);
    void dropSection(int at);
    QList<int> mapRoles(const Section& section, const QList<int>& roles) const;
    void resetSectionBegin(const QAbstractItemModel* model);
    void resetSectionEnd(const QAbstractItemModel* model);

    std::vector<Section> sections_;
    QHash<QByteArray, int> roleIds_;  // role name -> our role
    QHash<int, QByteArray> roleNames_;
    int nextRole_ = FirstSectionRole;
    int resetting_ = -1;  // the section whose rows are being replaced
};

}  // namespace lumora::ui
