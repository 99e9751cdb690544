/*
 * Lists one folder as a Qt list model and works out which URL accepting would give.
 * setFolderPath() settles on an existing folder and hands over to list(), which rereads the
 * directory, drops the picked row and announces the change; activate() and goUp() navigate through
 * that same path. picked() is derived afresh from the mode, the picked row, the file name and
 * whether the folder could be read, so a change to one of these has to emit pickedChanged().
 */
#include "ui/sheets/file_chooser.h"

#include "core/platform/file_names.h"
#include "l10n/date_format.h"

#include <QCollator>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace lumora::ui {

namespace {

struct ChooserDirCloser {
    void operator()(DIR* dir) const noexcept { closedir(dir); }
};

}  // namespace

QStringList filterGlobs(const QStringList& nameFilters) {
    // Matches a bracket pair with no brackets inside; only the first such pair of a filter is
    // used.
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
        case NameRole:
            return entry.text;
        case FolderRole:
            return entry.folder;
        case DetailRole:
            return detailOf(entry);
        default:
            return {};
    }
}

QHash<int, QByteArray> FileChooser::roleNames() const {
    return {{NameRole, "name"}, {FolderRole, "folder"}, {DetailRole, "detail"}};
}

QString FileChooser::folderText() const {
    return platform::displayFileName(folder_);
}

bool FileChooser::canGoUp() const {
    return folder_ != QLatin1String("/");
}

QString FileChooser::pathOf(const QString& name) const {
    // The root already ends in a slash, so "/" and "music" join to "/music", not "//music".
    return folder_.endsWith(QLatin1Char('/')) ? folder_ + name : folder_ + QLatin1Char('/') + name;
}

QUrl FileChooser::picked() const {
    // A row of the wrong kind falls through to the switch: a folder picked while opening a file
    // gives an empty URL, so canAccept() is false. Saving ignores the row and goes by the file
    // name.
    if (current_ >= 0) {
        const Entry& entry = entries_[static_cast<std::size_t>(current_)];
        if (mode_ == Folders && entry.folder)
            return platform::fileUrl(pathOf(entry.name));
        if (mode_ == OpenFile && !entry.folder)
            return platform::fileUrl(pathOf(entry.name));
    }
    switch (mode_) {
        case Folders:
            return unreadable_ ? QUrl() : platform::fileUrl(folder_);
        case OpenFile:
            return {};
        case SaveFile: {
            const QString name = fileName_.trimmed();
            // These names would not denote a file directly inside the shown folder: "..", for one,
            // is its parent.
            if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
                name.contains(QLatin1Char('/')) || unreadable_)
                return {};
            return platform::fileUrl(pathOf(name));
        }
    }
    return {};
}

void FileChooser::setFolderPath(const QString& path) {
    // Home stands in for an empty path, a missing one and one that is not a folder.
    QString shown = QDir::homePath();
    if (!path.isEmpty()) {
        const QString absolute = path.startsWith(QLatin1Char('/'))
                                     ? path
                                     : QDir::currentPath() + QLatin1Char('/') + path;
        // By the name's bytes, following a link the user picked, as a folder opens it.
        struct stat st {};
        if (::stat(platform::encodeFileName(absolute).constData(), &st) == 0 && S_ISDIR(st.st_mode))
            shown = absolute;
    }
    // Drops trailing and doubled slashes, which the comparison below and the slash search in
    // goUp() rely on.
    shown = QDir::cleanPath(shown);
    // Showing the same folder again does not reread it, so the picked row survives.
    if (shown == folder_)
        return;
    folder_ = shown;
    list();
}

void FileChooser::list() {
    // The rows and the picked row change together inside the reset; the signals wait until after
    // it, so listeners read the finished list.
    beginResetModel();
    entries_.clear();
    current_ = -1;
    std::vector<QRegularExpression> patterns;
    for (const QString& glob : globs_) {
        // The expression is anchored, so "*.lrc" lets "a.LRC" through but not "a.lrc.bak".
        patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(glob),
                              QRegularExpression::CaseInsensitiveOption);
    }
    std::vector<Entry> files;
    const QByteArray encoded = platform::encodeFileName(folder_);
    std::unique_ptr<DIR, ChooserDirCloser> dir(opendir(encoded.constData()));
    // A failed open skips the loop and leaves an empty list with this flag set.
    unreadable_ = !dir;
    while (dir) {
        const dirent* found = readdir(dir.get());
        if (!found)
            break;
        if (found->d_name[0] == '.')
            continue;  // hidden, and the folder itself and its parent
        struct stat st {};
        // Flag 0 follows links: a link to a folder is listed as a folder, and a dangling link
        // fails here and is left out.
        if (fstatat(dirfd(dir.get()), found->d_name, &st, 0) != 0)
            continue;
        Entry entry;
        entry.name = platform::decodeFileName(found->d_name);
        entry.text = platform::displayFileName(entry.name);
        if (S_ISDIR(st.st_mode)) {
            entry.folder = true;
            entries_.push_back(std::move(entry));
            continue;
        }
        // Devices, sockets and pipes are left out along with the files a folder chooser has no use
        // for.
        if (mode_ == Folders || !S_ISREG(st.st_mode))
            continue;
        const bool shown = std::any_of(patterns.cbegin(), patterns.cend(), [&](const auto& re) {
            return re.match(entry.text).hasMatch();
        });
        // Without any patterns every regular file passes.
        if (!patterns.empty() && !shown)
            continue;
        entry.size = static_cast<qint64>(st.st_size);
        // Whole seconds and nanoseconds become milliseconds: 5 s and 250,000,000 ns give 5250.
        entry.modifiedMs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000;
        files.push_back(std::move(entry));
    }
    dir.reset();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    auto byName = [&](const Entry& a, const Entry& b) {
        const int order = collator.compare(a.text, b.text);
        // Names that collate as equal are ordered by their exact text, which keeps the order the
        // same on each listing.
        return order != 0 ? order < 0 : a.name < b.name;
    };
    std::sort(entries_.begin(), entries_.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    // Until here entries_ held folders only, so appending the files puts them after all folders.
    std::move(files.begin(), files.end(), std::back_inserter(entries_));
    endResetModel();
    emit folderChanged();
    emit pickedChanged();
}

void FileChooser::setFileName(const QString& name) {
    if (name == fileName_)
        return;
    fileName_ = name;
    emit fileNameChanged();
    // When saving, picked() depends on the name as well as on the row.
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
        // pathOf() returns a new string, so the path outlives the entry, which list() destroys;
        // entry must not be used after this call.
        setFolderPath(pathOf(entry.name));
        return false;
    }
    pick(row);
    return canAccept();
}

void FileChooser::goUp() {
    if (!canGoUp())
        return;
    const qsizetype slash = folder_.lastIndexOf(QLatin1Char('/'));
    // "/music/rock" gives "/music"; "/music" has its only slash at 0 and gives the root.
    setFolderPath(slash > 0 ? folder_.left(slash) : QStringLiteral("/"));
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
