#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace lumora::test {

// A sink that plays into nothing, with the sample format the server mixes in.
struct NullSink {
    QString name;
    QString format;  // PulseAudio's name: "float32le", "s24le", "s16le" ...
    int rate = 48000;
    int channels = 2;
};

// A PulseAudio server of the test's own: its runtime folder, socket and home lie in a
// temporary folder, so it neither meets nor disturbs a sound server of the desktop.
// It holds exactly the given sinks; the first is the default.
class PrivatePulseServer {
public:
    // The server program, or empty when it is not installed.
    static QString program();

    explicit PrivatePulseServer(const QList<NullSink>& sinks);
    ~PrivatePulseServer();
    PrivatePulseServer(const PrivatePulseServer&) = delete;
    PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

    // Whether it runs and accepts clients; otherwise error() says why.
    bool running() const;
    const QString& error() const noexcept { return error_; }

    // The address clients connect to ("unix:<socket>").
    QByteArray address() const;

    void stop();
    // Stops it and starts it again at the same address, with the same sinks.
    bool restart();

private:
    bool start();
    // Whether it answers a request before the deadline.
    bool answers(const QDeadlineTimer& deadline) const;

    QString script_;
    QTemporaryDir dir_;
    QProcess process_;
    QString error_;
};

}  // namespace lumora::test
