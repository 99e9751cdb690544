/*
 * Hands out blurred pictures from a small list ordered by last use. Requests for the same key
 * share one slot, so a blur in progress is joined rather than started again, and its waiters are
 * answered when the producer reports back.
 */
#include "ui/artwork/blurred_artwork_cache.h"

#include "core/background.h"
#include "ui/artwork/gaussian_blur.h"

#include <QThreadPool>

#include <algorithm>

namespace lumora::ui {

BlurredArtworkCache::BlurredArtworkCache(Producer producer, QObject* parent)
    : QObject(parent), producer_(std::move(producer)) {
    if (!producer_) {
        producer_ = [this](const QString& path, double sigma, Done done) {
            runInBackground([path, sigma] { return blurArtworkFile(path, sigma); }, this,
                            [done = std::move(done)](Result<std::optional<QImage>> result) {
                                done(result ? *result : std::optional<QImage>());
                            });
        };
    }
}

BlurredArtworkCache::~BlurredArtworkCache() = default;

QString BlurredArtworkCache::keyOf(const QString& path, double sigma) {
    // QString::number keeps six significant digits, so sigmas 12.00001 and 12.00002 share the key
    // ending in "|12".
    return path + u'|' + QString::number(sigma);
}

void BlurredArtworkCache::obtain(const QString& path, double sigma, QObject* receiver, Done done) {
    const QString key = keyOf(path, sigma);
    std::shared_ptr<Slot> slot;
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&key](const Entry& e) { return e.key == key; });
    if (it != entries_.end()) {
        slot = it->slot;
        // Taken out here and appended again below, which makes it the newest: after A, B, A, C the
        // list holds A and C.
        entries_.erase(it);
    } else {
        slot = std::make_shared<Slot>();
        producer_(path, sigma, [slot](std::optional<QImage> image) {
            // An evicted slot still gets its result; it goes with the last handle.
            slot->ready = true;
            slot->image = std::move(image);
            // The list is moved out first, since a callback may call obtain() again; with ready
            // already set, that call is answered at once.
            auto waiters = std::move(slot->waiters);
            slot->waiters.clear();
            for (auto& [receiver, done] : waiters) {
                if (receiver)
                    done(slot->image);
            }
        });
    }
    entries_.push_back({key, slot});
    while (int(entries_.size()) > kCapacity)
        entries_.pop_front();

    if (slot->ready)
        done(slot->image);
    else
        slot->waiters.emplace_back(QPointer<QObject>(receiver), std::move(done));
}

void BlurredArtworkCache::dispose() {
    // Blurs under way are not cancelled: the producer's callback holds the slot, so its waiters
    // still get their answer.
    entries_.clear();
}

std::vector<QString> BlurredArtworkCache::keys() const {
    std::vector<QString> keys;
    for (const Entry& e : entries_)
        keys.push_back(e.key);
    return keys;
}

}  // namespace lumora::ui
