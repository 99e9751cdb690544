#include "ui/sheets/file_chooser.h"

#include "l10n/date_format.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace lumora::ui {

QStringList filterGlobs(const QStringList& nameFilters) {
    static const QRegularExpression bracketed(QStringLiteral("\\(([^()]*)\\)"));
    QStringList globs;
    for (const QString& filter : nameFilters) {
        const QRegularExpressionMatch match = bracketed.match(filter);
        const QString patterns = match.hasMatch() ? match.captured(1) : filter;
        globs += patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return globs;
}

FileChooser::FileChooser(Mode mode, l10n::Language language, QStringList nameFilters,
                         QObject* parent)
    : QAbstractListModel(parent),
      mode_(mode),
      language_(language),
      globs_(filterGlobs(nameFilters)) {}

int FileChooser::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant FileChooser::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Entry& entry = entries_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case NameRole: return entry.name;
    case FolderRole: return entry.folder;
    case DetailRole: return detailOf(entry);
    default: return {};
    }
}

QHash<int, QByteArray> FileChooser::roleNames() const {
    return {{NameRole, "name"}, {FolderRole, "folder"}, {DetailRole, "detail"}};
}

bool FileChooser::canGoUp() const {
    return !QDir(folder_).isRoot();
}

QUrl FileChooser::picked() const {
    const QDir folder(folder_);
    if (current_ >= 0) {
        const Entry& entry = entries_[static_cast<std::size_t>(current_)];
        if (mode_ == Folders && entry.folder)
            return QUrl::fromLocalFile(folder.filePath(entry.name));
        if (mode_ == OpenFile && !entry.folder)
            return QUrl::fromLocalFile(folder.filePath(entry.name));
    }
    switch (mode_) {
    case Folders: return unreadable_ ? QUrl() : QUrl::fromLocalFile(folder_);
    case OpenFile: return {};
    case SaveFile: {
        const QString name = fileName_.trimmed();
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
            name.contains(QLatin1Char('/')) || unreadable_)
            return {};
        return QUrl::fromLocalFile(folder.filePath(name));
    }
    }
    return {};
}

void FileChooser::setFolderPath(const QString& path) {
    const QFileInfo info(path);
    QString shown = info.isDir() ? info.absoluteFilePath() : QDir::homePath();
    shown = QDir::cleanPath(shown);
    if (shown == folder_)
        return;
    folder_ = shown;
    list();
}

void FileChooser::list() {
    beginResetModel();
    entries_.clear();
    current_ = -1;
    const QDir dir(folder_);
    unreadable_ = !dir.exists() || !dir.isReadable();
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase | QDir::LocaleAware;
    for (const QFileInfo& info : dir.entryInfoList(QDir::AllDirs | QDir::NoDotAndDotDot, order))
        entries_.push_back({info.fileName(), true, 0, 0});
    if (mode_ != Folders) {
        for (const QFileInfo& info : dir.entryInfoList(globs_, QDir::Files, order))
            entries_.push_back({info.fileName(), false, info.size(),
                                info.lastModified().toMSecsSinceEpoch()});
    }
    endResetModel();
    emit folderChanged();
    emit pickedChanged();
}

void FileChooser::setFileName(const QString& name) {
    if (name == fileName_)
        return;
    fileName_ = name;
    emit fileNameChanged();
    emit pickedChanged();
}

void FileChooser::setCurrent(int row) {
    if (row == current_)
        return;
    current_ = row;
    emit pickedChanged();
}

void FileChooser::pick(int row) {
    if (row < 0 || row >= count())
        return;
    const Entry& entry = entries_[static_cast<std::size_t>(row)];
    if (mode_ == SaveFile && !entry.folder)
        setFileName(entry.name);
    setCurrent(row);
}

bool FileChooser::activate(int row) {
    if (row < 0 || row >= count())
        return false;
    const Entry& entry = entries_[static_cast<std::size_t>(row)];
    if (entry.folder) {
        setFolderPath(QDir(folder_).filePath(entry.name));
        return false;
    }
    pick(row);
    return canAccept();
}

void FileChooser::goUp() {
    if (!canGoUp())
        return;
    QDir parent(folder_);
    parent.cdUp();
    setFolderPath(parent.absolutePath());
}

QString FileChooser::detailOf(const Entry& entry) const {
    if (entry.folder)
        return {};
    const QLocale locale(l10n::AppLocalizations(language_).localeName());
    return locale.formattedDataSize(entry.size, 1, QLocale::DataSizeTraditionalFormat) +
           QStringLiteral(" · ") +
           l10n::formatDateSkeleton(entry.modifiedMs, u"yMMMdHm", language_);
}

}  // namespace lumora::ui
