/*
 * Passes a single cancellation on to listeners, and through CancelMirror into an atomic flag that
 * native code can poll. Removers and mirror listeners hold weak pointers, so the list or the flag
 * may be gone when they run.
 */
#include "cancel_token.h"

#include <utility>

namespace lumora::audio {

CancelToken::Remover CancelToken::addListener(Listener listener) {
    if (cancelled_) {
        listener();
        return [] {};
    }
    const quint64 id = nextId_++;
    listeners_->append(Entry{id, std::move(listener)});
    std::weak_ptr<QList<Entry>> weak = listeners_;
    return [weak, id] {
        if (auto list = weak.lock())
            list->removeIf([id](const Entry& e) { return e.id == id; });
    };
}

void CancelToken::cancel() {
    if (cancelled_)
        return;
    // Set before the listeners run, so a listener that calls cancel() again returns at once and
    // one it adds is called immediately.
    cancelled_ = true;
    // A copy: a listener may add or remove listeners while we walk the list.
    const QList<Entry> copy = *listeners_;
    for (const Entry& entry : copy)
        entry.listener();
}

CancelMirror::CancelMirror(CancelToken& token) {
    std::weak_ptr<NativeCancelFlag> weak = flag_;
    remover_ = token.addListener([weak] {
        if (auto flag = weak.lock())
            flag->set();
    });
}

void CancelMirror::release() {
    // Emptying remover_ first makes a second release(), such as the destructor's, do nothing.
    if (auto remove = std::exchange(remover_, {}))
        remove();
}

}  // namespace lumora::audio
