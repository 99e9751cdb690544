/*
 * Joins several list models into one flat list, where a row's number is its row in its section
 * plus the rows of the sections before it. Reads go from a flat row through sectionOf and offsetOf
 * to the source model. Changes go the other way: the lambdas made in connectSection find the
 * section by its model pointer, shift the rows by its offset and announce them here. Offsets are
 * summed from the row counts kept in sections_, so a count may change only between a begin call
 * and its matching end call.
 */
#include "ui/tracks/section_list_model.h"

#include <QMetaMethod>

#include <algorithm>

namespace lumora::ui {

SectionListModel::SectionListModel(QObject* parent) : QAbstractListModel(parent) {
    roleNames_ = {
        {RowKindRole, "rowKind"}, {SectionRole, "section"}, {SectionRowRole, "sectionRow"}};
    // The reverse table lets learnRoles find these three names as taken, so a section's role
    // called "section" maps to SectionRole instead of getting a number of its own.
    for (auto it = roleNames_.cbegin(); it != roleNames_.cend(); ++it)
        roleIds_.insert(it.value(), it.key());
}

SectionListModel::~SectionListModel() {
    // QObject would cut these connections only in its own destructor, after sections_ is gone;
    // cutting them here keeps the lambdas from running on a destroyed list.
    for (Section& section : sections_)
        for (const auto& c : section.connections)
            disconnect(c);
}

int SectionListModel::count() const {
    // Sums the kept counts instead of asking the models, whose own rowCount may already have
    // changed while this list has not yet announced it.
    int n = 0;
    for (const Section& section : sections_)
        n += section.rows;
    return n;
}

int SectionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QHash<int, QByteArray> SectionListModel::roleNames() const {
    return roleNames_;
}

int SectionListModel::indexOf(const QAbstractItemModel* model) const {
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (sections_[i].model == model)
            return static_cast<int>(i);
    return -1;
}

// With sections of 3, 0 and 4 rows the offsets are 0, 3 and 3; an empty section shares its offset
// with the next one. The index must not exceed the number of sections.
int SectionListModel::offsetOf(int section) const {
    int offset = 0;
    for (int i = 0; i < section; ++i)
        offset += sections_[static_cast<std::size_t>(i)].rows;
    return offset;
}

int SectionListModel::sectionStart(int at) const {
    return at < 0 || at >= sectionCount() ? -1 : offsetOf(at);
}

int SectionListModel::sectionOf(int row) const {
    if (row < 0)
        return -1;
    // Takes off each section's rows until the rest fits. With 3, 0 and 4 rows, row 3 becomes 0
    // after the first section, passes the empty one since 0 < 0 fails, and lands in section 2.
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (row < sections_[i].rows)
            return static_cast<int>(i);
        row -= sections_[i].rows;
    }
    return -1;
}

int SectionListModel::rowInSection(int row) const {
    const int section = sectionOf(row);
    return section < 0 ? -1 : row - offsetOf(section);
}

QAbstractItemModel* SectionListModel::sectionModel(int at) const {
    return at < 0 || at >= sectionCount() ? nullptr
                                          : sections_[static_cast<std::size_t>(at)].alive.data();
}

// Sections number their roles independently, so roles are matched by name: a known name keeps its
// number, a new one takes the next free number. Names are not taken out again, which keeps a
// role's number stable when a section leaves or is reset.
void SectionListModel::learnRoles(Section& section) {
    section.roles.clear();
    const QHash<int, QByteArray> names = section.model->roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        int ours = roleIds_.value(it.value(), -1);
        if (ours < 0) {
            ours = nextRole_++;
            roleIds_.insert(it.value(), ours);
            roleNames_.insert(ours, it.value());
        }
        section.roles.insert(ours, it.key());
    }
}

// Turns a section's role numbers into this list's. An empty list means "all roles" in dataChanged
// and stays empty; an empty result for a list that was not empty means that none of the roles is
// known here, and the caller has to tell the two apart.
QList<int> SectionListModel::mapRoles(const Section& section, const QList<int>& roles) const {
    if (roles.isEmpty())
        return {};
    QList<int> out;
    for (auto it = section.roles.cbegin(); it != section.roles.cend(); ++it)
        if (roles.contains(it.value()))
            out << it.key();
    return out;
}

QVariant SectionListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int at = sectionOf(index.row());
    if (at < 0)
        return {};
    const Section& section = sections_[static_cast<std::size_t>(at)];
    const int row = index.row() - offsetOf(at);
    switch (role) {
        case RowKindRole:
            return section.kind;
        case SectionRole:
            return at;
        case SectionRowRole:
            return row;
        default:
            break;
    }
    // The three own roles were answered above, so they win over a section's role of the same name.
    // A role that this section lacks but another has gives an invalid value, as does a model that
    // is being destroyed.
    const auto mapped = section.roles.constFind(role);
    if (mapped == section.roles.cend() || !section.alive)
        return {};
    return section.alive->data(section.alive->index(row, 0), *mapped);
}

int SectionListModel::appendSection(QAbstractItemModel* model, const QString& kind) {
    const int at = sectionCount();
    insertSection(at, model, kind);
    return at;
}

void SectionListModel::insertSection(int at, QAbstractItemModel* model, const QString& kind) {
    // A model may stand in the list once, because its pointer is what its signals are matched by.
    if (!model || indexOf(model) >= 0)
        return;
    at = std::clamp(at, 0, sectionCount());
    Section section;
    section.model = model;
    section.alive = model;
    section.kind = kind;
    learnRoles(section);
    const int rows = model->rowCount();
    const int offset = offsetOf(at);
    if (rows > 0)
        beginInsertRows({}, offset, offset + rows - 1);
    // The section joins sections_ only after beginInsertRows, so that count() still gives the old
    // number while views handle the announcement. It must be in place before connectSection, which
    // looks it up there.
    section.rows = rows;
    sections_.insert(sections_.begin() + at, std::move(section));
    connectSection(model);
    if (rows > 0) {
        endInsertRows();
        emit countChanged();
    }
    emit sectionCountChanged();
}

void SectionListModel::removeSection(int at) {
    if (at < 0 || at >= sectionCount())
        return;
    dropSection(at);
}

// Expects a valid index. The connections go first, since the lambdas index sections_ with what
// indexOf returns, and that is -1 once the section is erased.
void SectionListModel::dropSection(int at) {
    Section& section = sections_[static_cast<std::size_t>(at)];
    for (const auto& c : section.connections)
        disconnect(c);
    const int rows = section.rows;
    const int offset = offsetOf(at);
    if (rows > 0)
        beginRemoveRows({}, offset, offset + rows - 1);
    sections_.erase(sections_.begin() + at);
    if (rows > 0) {
        endRemoveRows();
        emit countChanged();
    }
    emit sectionCountChanged();
}

// Empties the section before its model changes, so that views let go of its rows; countChanged
// waits for resetSectionEnd. The model's own rowCount is not asked, as the kept count is what
// views were told.
void SectionListModel::resetSectionBegin(const QAbstractItemModel* model) {
    const int at = indexOf(model);
    if (at < 0)
        return;
    // While this is set, the dataChanged lambda drops the section's signals: its rows are out of
    // this list, so the shifted rows would belong to other sections.
    resetting_ = at;
    Section& section = sections_[static_cast<std::size_t>(at)];
    if (section.rows > 0) {
        const int offset = offsetOf(at);
        beginRemoveRows({}, offset, offset + section.rows - 1);
        section.rows = 0;
        endRemoveRows();
    }
}

void SectionListModel::resetSectionEnd(const QAbstractItemModel* model) {
    const int at = indexOf(model);
    resetting_ = -1;
    if (at < 0)
        return;
    Section& section = sections_[static_cast<std::size_t>(at)];
    // A reset may bring other role names, so they are learned again before the new rows are
    // announced and read.
    learnRoles(section);
    const int rows = model->rowCount();
    if (rows > 0) {
        const int offset = offsetOf(at);
        beginInsertRows({}, offset, offset + rows - 1);
        section.rows = rows;
        endInsertRows();
    }
    emit countChanged();
}

// The lambdas capture the model and not an index or a reference, since adding or removing another
// section shifts the indexes and can move the sections in memory. Signals with a valid parent
// concern child rows, which this flat list does not show.
void SectionListModel::connectSection(QAbstractItemModel* model) {
    Section& section = sections_[static_cast<std::size_t>(indexOf(model))];
    auto& c = section.connections;
    using M = QAbstractItemModel;
    c << connect(model, &M::rowsAboutToBeInserted, this,
                 [this, model](const QModelIndex& parent, int first, int last) {
                     if (parent.isValid())
                         return;
                     const int offset = offsetOf(indexOf(model));
                     // In a section at offset 3, inserting its rows 1 to 2 is announced as rows 4
                     // to 5. The kept count stays as it was until rowsInserted.
                     beginInsertRows({}, offset + first, offset + last);
                 });
    c << connect(model, &M::rowsInserted, this,
                 [this, model](const QModelIndex& parent, int first, int last) {
                     if (parent.isValid())
                         return;
                     sections_[static_cast<std::size_t>(indexOf(model))].rows += last - first + 1;
                     endInsertRows();
                     emit countChanged();
                 });
    c << connect(model, &M::rowsAboutToBeRemoved, this,
                 [this, model](const QModelIndex& parent, int first, int last) {
                     if (parent.isValid())
                         return;
                     const int offset = offsetOf(indexOf(model));
                     beginRemoveRows({}, offset + first, offset + last);
                 });
    c << connect(model, &M::rowsRemoved, this,
                 [this, model](const QModelIndex& parent, int first, int last) {
                     if (parent.isValid())
                         return;
                     sections_[static_cast<std::size_t>(indexOf(model))].rows -= last - first + 1;
                     endRemoveRows();
                     emit countChanged();
                 });
    c << connect(model, &M::rowsAboutToBeMoved, this,
                 [this, model](const QModelIndex& parent, int first, int last,
                               const QModelIndex& destination, int row) {
                     if (parent.isValid() || destination.isValid())
                         return;
                     const int offset = offsetOf(indexOf(model));
                     // The destination is the row before which the moved rows go, so it may equal
                     // the section's row count. The number of rows stays the same, so no count is
                     // adjusted.
                     beginMoveRows({}, offset + first, offset + last, {}, offset + row);
                 });
    c << connect(model, &M::rowsMoved, this,
                 [this](const QModelIndex& parent, int, int, const QModelIndex& destination, int) {
                     if (parent.isValid() || destination.isValid())
                         return;
                     endMoveRows();
                 });
    c << connect(model, &M::dataChanged, this,
                 [this, model](const QModelIndex& topLeft, const QModelIndex& bottomRight,
                               const QList<int>& roles) {
                     const int at = indexOf(model);
                     if (at < 0 || at == resetting_ || topLeft.parent().isValid())
                         return;
                     const int offset = offsetOf(at);
                     const Section& section = sections_[static_cast<std::size_t>(at)];
                     const QList<int> mapped = mapRoles(section, roles);
                     // Passing the empty list on here would tell views that every role had
                     // changed.
                     if (!roles.isEmpty() && mapped.isEmpty())
                         return;
                     emit dataChanged(index(offset + topLeft.row()),
                                      index(offset + bottomRight.row()), mapped);
                 });
    c << connect(model, &M::modelAboutToBeReset, this, [this, model] { resetSectionBegin(model); });
    c << connect(model, &M::modelReset, this, [this, model] { resetSectionEnd(model); });
    c << connect(model, &M::layoutAboutToBeChanged, this,
                 [this, model] { resetSectionBegin(model); });
    c << connect(model, &M::layoutChanged, this, [this, model] { resetSectionEnd(model); });
    // When destroyed is emitted the derived part of the model is already gone, so the pointer is
    // merely compared, and dropSection works from the kept row count.
    c << connect(model, &QObject::destroyed, this, [this, model] {
        const int at = indexOf(model);
        if (at >= 0)
            dropSection(at);
    });
}

void SectionListModel::activate(int row) {
    const int at = sectionOf(row);
    if (at < 0)
        return;
    QAbstractItemModel* model = sections_[static_cast<std::size_t>(at)].alive;
    // Looked up first because activate is optional for a section; a row of a model without it is
    // passed over quietly.
    if (model && model->metaObject()->indexOfMethod("activate(int)") >= 0)
        QMetaObject::invokeMethod(model, "activate", Q_ARG(int, row - offsetOf(at)));
}

bool SectionListModel::moveRow(int from, int to) {
    const int at = sectionOf(from);
    // A row outside the list gives -1 and so fails this test too. The model does the move itself,
    // and this list follows through the signals it sends.
    if (at < 0 || sectionOf(to) != at)
        return false;
    QAbstractItemModel* model = sections_[static_cast<std::size_t>(at)].alive;
    if (!model || model->metaObject()->indexOfMethod("moveRow(int,int)") < 0)
        return false;
    bool moved = false;
    const int offset = offsetOf(at);
    QMetaObject::invokeMethod(model, "moveRow", Q_RETURN_ARG(bool, moved),
                              Q_ARG(int, from - offset), Q_ARG(int, to - offset));
    return moved;
}

}  // namespace lumora::ui
