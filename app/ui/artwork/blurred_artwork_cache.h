#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <vector>

namespace lumora::ui {

// The blurred backdrops of the last two pictures asked for, keyed by path and sigma.
// A QImage is a counted handle: the cache keeps one per entry and every caller gets
// its own; an evicted entry drops the cache's handle (when its result comes in, if
// it is still being made). UI thread only.
class BlurredArtworkCache final : public QObject {
    Q_OBJECT

public:
    static constexpr int kCapacity = 2;

    using Done = std::function<void(std::optional<QImage> image)>;
    // Makes the blurred image of a picture and calls done once, on the UI thread.
    using Producer = std::function<void(const QString& path, double sigma, Done done)>;

    // The default producer blurs the file on a worker (blurArtworkFile).
    explicit BlurredArtworkCache(Producer producer = {}, QObject* parent = nullptr);
    ~BlurredArtworkCache() override;

    // Calls done with the caller's handle of the blurred picture, or none, once the
    // result is known (at once when it is), while receiver lives.
    void obtain(const QString& path, double sigma, QObject* receiver, Done done);

    // Drops every entry.
    void dispose();

    // The keys held, oldest first ("<path>|<sigma>").
    std::vector<QString> keys() const;

    static QString keyOf(const QString& path, double sigma);

private:
    struct Slot {
        bool ready = false;
        std::optional<QImage> image;
        std::vector<std::pair<QPointer<QObject>, Done>> waiters;
    };
    struct Entry {
        QString key;
        std::shared_ptr<Slot> slot;
    };

    Producer producer_;
    std::list<Entry> entries_;  // oldest first
};

}  // namespace lumora::ui
