#pragma once

// Opens full-window screens above the shell and everything in it (the lyrics screen):
// a stack, the last opened on top. ScreenLayer, in the window's root overlay, shows each
// screen the host asks for and reports when it stands fully open and when it is gone; C++
// callers and QML (the singleton `Screens`) call the same host.
//
// While an opaque screen stands fully open the shell underneath is hidden (coversShell),
// and so is every screen below it: nothing covered keeps drawing or ticking.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class QJSEngine;
class QQmlEngine;

namespace lumora::ui {

class ScreenHost;

// One open screen, as its view in the layer follows it.
class ScreenEntry final : public QObject {
    Q_OBJECT
    // The view's QML type, a file of the module ("LyricsScreen").
    Q_PROPERTY(QString component READ component CONSTANT FINAL)
    // Where the view's file lies: the module's file of that name, or the component
    // itself when it is a URL.
    Q_PROPERTY(QUrl source READ source CONSTANT FINAL)
    Q_PROPERTY(QVariantMap properties READ properties CONSTANT FINAL)
    Q_PROPERTY(bool opaque READ opaque CONSTANT FINAL)
    // An opaque screen above this one stands fully open.
    Q_PROPERTY(bool covered READ covered NOTIFY coveredChanged FINAL)
    // The top screen that is not closing: the one the keyboard goes to.
    Q_PROPERTY(bool top READ isTop NOTIFY topChanged FINAL)
    // Asked to close: the view plays its way out, then reports gone().
    Q_PROPERTY(bool closing READ closing NOTIFY closingChanged FINAL)
    // The control that opened the screen, which has the keyboard focus back once the
    // screens are closed; null when none was named (or it has gone).
    Q_PROPERTY(QQuickItem* opener READ opener CONSTANT FINAL)

public:
    ScreenEntry(ScreenHost& host, QString component, QVariantMap properties, bool opaque,
                QQuickItem* opener = nullptr);

    QString component() const { return component_; }
    QUrl source() const;
    QVariantMap properties() const { return properties_; }
    bool opaque() const noexcept { return opaque_; }
    bool covered() const noexcept { return covered_; }
    bool isTop() const noexcept { return top_; }
    bool closing() const noexcept { return closing_; }
    bool fullyOpen() const noexcept { return fullyOpen_; }
    QQuickItem* opener() const { return opener_; }

    // From the view: its way in has ended.
    Q_INVOKABLE void opened();
    // From the view: it has left its fully open place (dragged by the user) and no longer
    // covers what lies below; it reports opened() again once back.
    Q_INVOKABLE void unsettled();
    // Closes this screen (a screen's own close button); nothing once closing.
    Q_INVOKABLE void close();
    // From the view: it has gone; the host lets the entry go.
    Q_INVOKABLE void gone();

signals:
    void coveredChanged();
    void topChanged();
    void closingChanged();

private:
    friend class ScreenHost;
    void setCovered(bool covered);
    void setTop(bool top);

    ScreenHost& host_;
    QString component_;
    QVariantMap properties_;
    bool opaque_;
    QPointer<QQuickItem> opener_;
    bool covered_ = false;
    bool top_ = false;
    bool closing_ = false;
    bool fullyOpen_ = false;
    bool gone_ = false;
    std::function<void()> onClosed_;
};

class ScreenHost final : public QObject {
    Q_OBJECT
    // How many screens are open (closing ones included until they are gone).
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged FINAL)
    // An opaque screen stands fully open: the shell below need not be drawn.
    Q_PROPERTY(bool coversShell READ coversShell NOTIFY coversShellChanged FINAL)

public:
    // No default constructor: QML must take the container's host through create().
    explicit ScreenHost(QObject* parent);
    ~ScreenHost() override;

    static ScreenHost* create(QQmlEngine* engine, QJSEngine*);

    int depth() const noexcept { return static_cast<int>(stack_.size()); }
    bool coversShell() const noexcept { return coversShell_; }
    // The open screens, bottom first.
    QList<ScreenEntry*> screens() const;
    // The top screen that is not closing, or nullptr.
    ScreenEntry* top() const;

    // Opens component over everything; onClosed runs once it has gone. Without a layer
    // to show it nothing opens, onClosed runs at once, and the answer is nullptr. The
    // opener, when given, gets the keyboard focus back once the last screen has gone.
    ScreenEntry* open(const QString& component, bool opaque = true,
                      const QVariantMap& properties = {}, std::function<void()> onClosed = {},
                      QQuickItem* opener = nullptr);
    // From QML: the same, without the callback.
    Q_INVOKABLE lumora::ui::ScreenEntry* show(const QString& component, bool opaque = true,
                                              const QVariantMap& properties = {},
                                              QQuickItem* opener = nullptr);
    // Closes the top screen; false when none is open (the key or button is not taken).
    Q_INVOKABLE bool closeTop();

    // The keys that go back: the Back key, Escape alone, and Alt+Left (the shell's own
    // back, which it leaves to the screens while one is open).
    Q_INVOKABLE static bool isBackKey(int key, int modifiers) noexcept;

signals:
    void depthChanged();
    void coversShellChanged();
    // To the layer: show a view for entry.
    void screenRequested(lumora::ui::ScreenEntry* entry);

private:
    friend class ScreenEntry;
    void restack();
    void remove(ScreenEntry* entry);

    QList<QPointer<ScreenEntry>> stack_;
    bool coversShell_ = false;
};

}  // namespace lumora::ui
