/*
 * Holds the rows of a modal picker and remembers what was chosen while its view closes. A pick or
 * a long press records its outcome and emits closeRequested; the view then calls closed(), which
 * takes the recorded outcome, runs the callbacks and emits finished last. Until closed() or a
 * fresh set of rows clears that state, further picks are ignored.
 */
#include "ui/sheets/sheet_models.h"

#include <utility>

namespace lumora::ui {

// --- ActionSheetModel ---

int ActionSheetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant ActionSheetModel::data(const QModelIndex& index, int role) const {
    // Turns away indexes that are invalid, out of range, from another model or under a parent, so
    // the row lookup below stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ActionItem& item = items_[index.row()];
    switch (role) {
        case LabelRole:
            return item.label;
        case IconRole:
            return item.icon.name;
        case IconOutlinedRole:
            return item.icon.outlined;
        case HighlightedRole:
            return item.highlighted;
        case KeyRole:
            return item.key;
        default:
            return {};
    }
}

QHash<int, QByteArray> ActionSheetModel::roleNames() const {
    return {{LabelRole, "label"},
            {IconRole, "icon"},
            {IconOutlinedRole, "iconOutlined"},
            {HighlightedRole, "highlighted"},
            {KeyRole, "key"}};
}

// Swaps the rows in two announced steps: replacing 3 rows by 5 removes 0 to 2, then inserts 0 to
// 4. Both ranges include their last row, so an empty list skips its step; it would otherwise
// announce 0 to -1.
void ActionSheetModel::setItems(QList<ActionItem> items, QObject* opener) {
    const int before = count();
    if (before > 0) {
        beginRemoveRows({}, 0, before - 1);
        items_.clear();
        endRemoveRows();
    }
    if (!items.isEmpty()) {
        beginInsertRows({}, 0, static_cast<int>(items.size()) - 1);
        items_ = std::move(items);
        endInsertRows();
    }
    opener_ = opener;
    // The QPointer turns null when its object is destroyed, so this flag is what tells an opener
    // that has gone from one never given.
    hasOpener_ = opener != nullptr;
    picked_.reset();
    if (before != count())
        emit countChanged();
}

void ActionSheetModel::pick(int row) {
    // A pending pick locks the sheet: a second tap while it closes cannot replace the first.
    if (row < 0 || row >= count() || picked_)
        return;
    picked_ = row;
    emit closeRequested();
}

void ActionSheetModel::closed() {
    // Taken out before the item runs, so a repeated closed() finds no pick and runs nothing.
    const std::optional<int> picked = std::exchange(picked_, std::nullopt);
    if (picked && (!hasOpener_ || opener_)) {
        if (const auto& tap = items_[*picked].onTap)
            tap();
    }
    emit finished();
}

// --- ChoiceSheetModel ---

// Views of the screens that own them, loaded by name from the module: a sheet knows
// only which block an option asks for.
QString choiceViewName(settings::ViewBlock block) {
    switch (block) {
        case settings::ViewBlock::coverStylePreview:
            return QStringLiteral("CoverStylePreview");
        case settings::ViewBlock::nameModePreview:
            return QStringLiteral("NameModePreview");
        default:
            return {};
    }
}

int ChoiceSheetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant ChoiceSheetModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChoiceOption& option = options_[index.row()];
    switch (role) {
        case LabelRole:
            return option.label;
        case NoteRole:
            return option.note;
        case SectionTitleRole:
            return option.sectionTitle;
        case SectionNoteRole:
            return option.sectionNote;
        case SelectedRole:
            // No selection differs from a selected null value: the first marks no row, the second
            // marks an option whose value is an invalid QVariant.
            return selected_.has_value() && *selected_ == option.value;
        case HasLongPressRole:
            return static_cast<bool>(option.onLongPress);
        case LeadingViewRole:
            return choiceViewName(option.leading);
        case PreviewViewRole:
            return choiceViewName(option.preview);
        case PreviewTextRole:
            return option.previewText;
        case ViewArgsRole:
            return option.viewArgs;
        default:
            return {};
    }
}

QHash<int, QByteArray> ChoiceSheetModel::roleNames() const {
    return {{LabelRole, "label"},
            {NoteRole, "note"},
            {SectionTitleRole, "sectionTitle"},
            {SectionNoteRole, "sectionNote"},
            {SelectedRole, "selected"},
            {HasLongPressRole, "hasLongPress"},
            {LeadingViewRole, "leadingView"},
            {PreviewViewRole, "previewView"},
            {PreviewTextRole, "previewText"},
            {ViewArgsRole, "viewArgs"}};
}

void ChoiceSheetModel::setChoices(const QString& title, QList<ChoiceOption> options,
                                  std::optional<QVariant> selected) {
    if (title != title_) {
        title_ = title;
        emit titleChanged();
    }
    const int before = count();
    if (before > 0) {
        beginRemoveRows({}, 0, before - 1);
        options_.clear();
        endRemoveRows();
    }
    // Set before the insertion is announced, so a view reading the new rows at once gets the right
    // SelectedRole.
    selected_ = std::move(selected);
    if (!options.isEmpty()) {
        beginInsertRows({}, 0, static_cast<int>(options.size()) - 1);
        options_ = std::move(options);
        endInsertRows();
    }
    // Drops an outcome still pending from the previous rows without reporting it; done_ and
    // yieldsAtPick_ keep what their setters gave them.
    result_.reset();
    afterClose_ = {};
    closing_ = false;
    yielded_ = false;
    if (before != count())
        emit countChanged();
}

void ChoiceSheetModel::pick(int row) {
    if (row < 0 || row >= count() || closing_)
        return;
    closing_ = true;
    if (!yieldsAtPick_) {
        result_ = options_[row].value;
        emit closeRequested();
        return;
    }
    // The value is copied and yielded_ set before the signal, because a directly connected view
    // may call closed() inside the emit. Without the flag, closed() would then call done_ with no
    // value ahead of the real one.
    const QVariant value = options_[row].value;
    yielded_ = true;
    emit closeRequested();
    if (done_)
        done_(value);
    emit chosen(value);
}

void ChoiceSheetModel::longPress(int row) {
    if (row < 0 || row >= count() || closing_ || !options_[row].onLongPress)
        return;
    closing_ = true;
    result_.reset();
    afterClose_ = options_[row].onLongPress;
    emit closeRequested();
}

void ChoiceSheetModel::closed() {
    // The outcome moves into locals and the lock opens before any callback runs, so a callback
    // that sets new choices does not have their state wiped afterwards.
    const std::optional<QVariant> result = std::exchange(result_, std::nullopt);
    const std::function<void()> after = std::exchange(afterClose_, {});
    // A value yielded at the pick has gone already.
    const bool yielded = std::exchange(yielded_, false);
    closing_ = false;
    // A sheet closed without a pick still reports, with nullopt. So does a long press on a
    // yielding sheet, as only a pick sets yielded_.
    if (done_ && !yielded)
        done_(result);
    if (result)
        emit chosen(*result);
    if (after)
        after();
    emit finished();
}

}  // namespace lumora::ui
