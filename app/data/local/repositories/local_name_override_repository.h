#pragma once

#include "data/local/local_queries.h"
#include "domain/repositories.h"

#include <functional>
#include <optional>

namespace lumora {

// Alternative names and Han-Viet readings of tracks, albums and artists; every change
// goes through the name index, which keeps the search texts in step.
class LocalNameOverrideRepository final : public NameOverrideRepository {
public:
    // The reading of a name for its entity type (artist or title mode); absent when the
    // name gives none.
    using Reading = std::function<std::optional<QString>(const QString& name, NameEntityType)>;
    // Loads the reading table; absent when it cannot be loaded.
    using ReadingLoader = std::function<std::optional<Reading>()>;

    LocalNameOverrideRepository(LocalQueries queries, ReadingLoader loader)
        : queries_(std::move(queries)), loader_(std::move(loader)) {}

    void saveAltName(NameEntityType type, const QString& id, const std::optional<QString>& name,
                     QObject* receiver, Reply<void> done) override;
    void setHanViet(NameEntityType type, const QString& id, const QString& reading,
                    QObject* receiver, Reply<void> done) override;
    void confirmHanViet(NameEntityType type, const QString& id, QObject* receiver,
                        Reply<void> done) override;
    void resetHanViet(NameEntityType type, const QString& id, QObject* receiver,
                      Reply<void> done) override;
    Subscription watchNameOverrides(QObject* receiver, StreamSink<NameOverrideMap> sink) override;

private:
    LocalQueries queries_;
    ReadingLoader loader_;
};

}  // namespace lumora
