#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

namespace lumora::host {

// One program per data folder: two programs on one library, settings and session would
// each save over what the other saved. The first start holds a lock file in the data
// folder and answers on a local socket (in the user's runtime folder, named after the
// data folder); a later start asks it to show its window and goes. A lock left by a
// program that was killed is taken over.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    enum class Claim {
        first,        // this start holds the data folder
        shownOther,   // the running program was asked to show its window and said it did
        otherSilent,  // a running program holds the data folder but did not answer
        lockStuck,    // the lock names no running program, yet it cannot be taken over
        unguarded,    // the lock could not be made (e.g. a read-only folder): start anyway
    };

    explicit SingleInstance(QString dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the data folder, or asks the program holding it to show its window, waiting at
    // most answerWithin for its answer.
    Claim claim(std::chrono::milliseconds answerWithin = std::chrono::seconds(20));

    // Stops answering later starts while the data folder stays held, for a program that
    // is ending: they wait for the lock to be released instead of being told the window
    // was shown.
    void stopAnswering();

    // Why the last claim was not first, for the user.
    QString errorString() const { return error_; }

    // The local socket's path for a data folder: in $XDG_RUNTIME_DIR, else the temporary
    // folder, named by the user and the data folder's path.
    static QString socketPathFor(const QString& dataFolder);

signals:
    // Another start asked for the window.
    void showRequested();

private:
    void listen();
    // Whether the lock is held by no program running here.
    bool lockIsLeftOver() const;
    void onConnection();

    QString dataFolder_;
    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
    bool answering_ = true;
    QString error_;
};

}  // namespace lumora::host
