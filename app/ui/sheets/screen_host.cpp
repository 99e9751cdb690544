/*
 * Keeps a stack of open screens and works out which is on top, which are covered and whether the
 * shell is hidden. The view reports opened(), unsettled() and gone(), while close() only marks an
 * entry as closing; it stays in the stack until gone(). These changes lead to restack(), which
 * derives top, covered and coversShell afresh from the entries' flags, so a flag must be set
 * before that call.
 */
#include "ui/sheets/screen_host.h"

#include "ui/context/app_context.h"

#include <QJSEngine>
#include <QMetaMethod>

namespace lumora::ui {

ScreenEntry::ScreenEntry(ScreenHost& host, QString component, QVariantMap properties, bool opaque,
                         QQuickItem* opener)
    : QObject(&host),
      host_(host),
      component_(std::move(component)),
      properties_(std::move(properties)),
      opaque_(opaque),
      opener_(opener) {}

QUrl ScreenEntry::source() const {
    // A colon marks a full URL; a plain name such as LyricsScreen becomes
    // qrc:/Lumora/LyricsScreen.qml.
    if (component_.contains(u':'))
        return QUrl(component_);
    return QUrl(QStringLiteral("qrc:/Lumora/%1.qml").arg(component_));
}

void ScreenEntry::opened() {
    if (fullyOpen_ || closing_)
        return;
    fullyOpen_ = true;
    host_.restack();
}

void ScreenEntry::unsettled() {
    if (!fullyOpen_ || closing_)
        return;
    fullyOpen_ = false;
    host_.restack();
}

void ScreenEntry::close() {
    if (closing_)
        return;
    closing_ = true;
    // On its way out it no longer covers what lies below.
    fullyOpen_ = false;
    emit closingChanged();
    host_.restack();
}

void ScreenEntry::gone() {
    // The entry lives on until its deferred deletion, so a second report can still arrive.
    if (gone_)
        return;
    gone_ = true;
    host_.remove(this);
}

void ScreenEntry::setCovered(bool covered) {
    if (covered == covered_)
        return;
    covered_ = covered;
    emit coveredChanged();
}

void ScreenEntry::setTop(bool top) {
    if (top == top_)
        return;
    top_ = top;
    emit topChanged();
}

ScreenHost::ScreenHost(QObject* parent) : QObject(parent) {}

ScreenHost::~ScreenHost() = default;

ScreenHost* ScreenHost::create(QQmlEngine* engine, QJSEngine*) {
    return AppContext::singleton<ScreenHost>(engine, "Screens");
}

QList<ScreenEntry*> ScreenHost::screens() const {
    QList<ScreenEntry*> list;
    for (const auto& entry : stack_) {
        if (entry)
            list << entry.data();
    }
    return list;
}

ScreenEntry* ScreenHost::top() const {
    for (auto it = stack_.crbegin(); it != stack_.crend(); ++it) {
        if (*it && !(*it)->closing())
            return it->data();
    }
    return nullptr;
}

ScreenEntry* ScreenHost::open(const QString& component, bool opaque, const QVariantMap& properties,
                              std::function<void()> onClosed, QQuickItem* opener) {
    if (!isSignalConnected(QMetaMethod::fromSignal(&ScreenHost::screenRequested))) {
        // The callback runs before open() returns here, so it must not count on the caller having
        // the result yet.
        if (onClosed)
            onClosed();
        return nullptr;
    }
    auto* entry = new ScreenEntry(*this, component, properties, opaque, opener);
    QJSEngine::setObjectOwnership(entry, QJSEngine::CppOwnership);
    entry->onClosed_ = std::move(onClosed);
    // Stacked and restacked before the request goes out, so the view finds top and covered already
    // set.
    stack_ << entry;
    emit depthChanged();
    restack();
    emit screenRequested(entry);
    return entry;
}

ScreenEntry* ScreenHost::show(const QString& component, bool opaque, const QVariantMap& properties,
                              QQuickItem* opener) {
    return open(component, opaque, properties, {}, opener);
}

bool ScreenHost::closeTop() {
    ScreenEntry* entry = top();
    if (!entry)
        return false;
    entry->close();
    return true;
}

bool ScreenHost::isBackKey(int key, int modifiers) noexcept {
    // The keypad flag is ignored, so Alt+Left on the keypad counts too; Shift+Escape does not.
    const auto m = Qt::KeyboardModifiers(modifiers) & ~Qt::KeypadModifier;
    if (key == Qt::Key_Back)
        return true;
    if (key == Qt::Key_Escape)
        return m == Qt::NoModifier;
    return key == Qt::Key_Left && m == Qt::AltModifier;
}

// Example, bottom to top: opaque A fully open, opaque B still on its way in. Neither is covered,
// but A hides the shell; once B reports opened(), A becomes covered.
void ScreenHost::restack() {
    // From the top down: everything below a fully open opaque screen is covered.
    bool covered = false;
    const ScreenEntry* topmost = top();
    for (auto it = stack_.crbegin(); it != stack_.crend(); ++it) {
        ScreenEntry* entry = it->data();
        if (!entry)
            continue;
        entry->setTop(entry == topmost);
        entry->setCovered(covered);
        if (entry->opaque() && entry->fullyOpen())
            covered = true;
    }
    if (covered != coversShell_) {
        coversShell_ = covered;
        emit coversShellChanged();
    }
}

void ScreenHost::remove(ScreenEntry* entry) {
    stack_.removeIf([entry](const QPointer<ScreenEntry>& e) { return !e || e == entry; });
    emit depthChanged();
    restack();
    // The callback runs last, when the stack no longer holds the entry, so it may open another
    // screen. Deletion is deferred because gone() is still running on the entry.
    const auto onClosed = std::exchange(entry->onClosed_, {});
    entry->deleteLater();
    if (onClosed)
        onClosed();
}

}  // namespace lumora::ui
