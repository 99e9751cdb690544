/*
 * Counts holds and turns the count into one inhibition on the session's screen saver service. The
 * first hold sends Inhibit without blocking, and the cookie in the reply is what UnInhibit needs
 * once the count is back at zero. While the reply is outstanding, taking and dropping holds
 * changes only the count; the reply handler then compares it with the cookie and releases at once
 * if nobody holds any more.
 */
#include "features/lyrics/screen_awake.h"

#include "core/app_logger.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace lumora::lyrics {

namespace {

const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kScreenSaverInterface = QStringLiteral("org.freedesktop.ScreenSaver");

}  // namespace

ScreenAwake::ScreenAwake(Bus bus, QObject* parent) : QObject(parent), bus_(std::move(bus)) {}

ScreenAwake::~ScreenAwake() {
    if (cookie_)
        uninhibit();
}

ScreenAwake::Hold::Hold(ScreenAwake* owner) : owner_(owner) {
    if (owner_)
        owner_->acquire();
}

// Emptying the source moves the hold without touching the count, so its destructor releases
// nothing.
ScreenAwake::Hold::Hold(Hold&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)) {}

ScreenAwake::Hold& ScreenAwake::Hold::operator=(Hold&& other) noexcept {
    // A self-move would otherwise reset the very hold it is meant to keep. For a real move the
    // incoming hold is already counted when the old one is let go: the count goes 1, 2, 1 and no
    // UnInhibit is sent in between.
    if (this != &other) {
        reset();
        owner_ = std::exchange(other.owner_, nullptr);
    }
    return *this;
}

ScreenAwake::Hold::~Hold() {
    reset();
}

void ScreenAwake::Hold::reset() noexcept {
    // The owner is cleared first, so a second reset or the destructor cannot release the same hold
    // again.
    if (ScreenAwake* owner = std::exchange(owner_, nullptr))
        owner->release();
}

ScreenAwake::Hold ScreenAwake::hold() {
    return Hold(this);
}

QDBusConnection ScreenAwake::bus() const {
    return bus_ ? bus_() : QDBusConnection::sessionBus();
}

void ScreenAwake::acquire() {
    // If a hold is dropped and another taken before the reply arrives, the call already on its way
    // serves the new one.
    if (holds_++ == 0 && !cookie_ && !pending_)
        inhibit();
}

void ScreenAwake::release() noexcept {
    // With a call pending there is no cookie to give back yet, so the reply handler does it when
    // it finds the count at zero.
    if (holds_ > 0 && --holds_ == 0 && cookie_ && !pending_)
        uninhibit();
}

void ScreenAwake::inhibit() {
    // After one failure the service is not asked again; settled is still emitted, so a listener
    // gets its answer.
    if (warned_) {
        emit settled();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath,
                                                       kScreenSaverInterface,
                                                       QStringLiteral("Inhibit"));
    call << QStringLiteral("Lumora") << QStringLiteral("Showing lyrics");
    // Set before the call goes out, so that a hold taken meanwhile does not send a second Inhibit.
    pending_ = true;
    auto* watcher = new QDBusPendingCallWatcher(bus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        pending_ = false;
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            if (!warned_) {
                warned_ = true;
                appLogger().warning(QStringLiteral("Cannot keep the screen on"),
                                    reply.error().message());
            }
        } else {
            cookie_ = reply.value();
        }
        // The holds went while the call was on its way.
        if (cookie_ && holds_ == 0)
            uninhibit();
        else
            emit settled();
    });
}

void ScreenAwake::uninhibit() {
    // Requires a cookie. It is taken out before the call, which keeps one inhibition from being
    // released twice and lets the next hold ask for a new one.
    const uint cookie = *std::exchange(cookie_, std::nullopt);
    QDBusMessage call = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath,
                                                       kScreenSaverInterface,
                                                       QStringLiteral("UnInhibit"));
    call << cookie;
    // Sent without waiting: a failed release leaves nothing to do but the session's end.
    bus().call(call, QDBus::NoBlock);
    emit settled();
}

}  // namespace lumora::lyrics
