#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace lumora::engine {

// A built-in preset (no name; shown by its label) or one of the user's (named).
struct EqPreset {
    QString id;
    std::optional<QString> name;
    std::vector<double> bands;
    double preampDb = 0.0;
    bool autoPreamp = true;

    friend bool operator==(const EqPreset&, const EqPreset&) = default;
};

namespace eq_presets {

inline constexpr int maxUserPresets = 10;

// The ten built-in presets, "flat" first.
const QList<EqPreset>& builtIns();
bool isBuiltIn(const QString& id);
std::optional<EqPreset> byId(const QString& id);
const EqPreset& flat();
// The label in the application's language ("vi" for Vietnamese); "Flat" for any id
// that is not built in.
QString label(const QString& language, const QString& id);

// The user presets as stored: a compact JSON array, keys in a fixed order.
QString encodeUser(const QList<EqPreset>& presets);
// Broken text gives no presets; broken or duplicate elements are dropped; at most ten.
QList<EqPreset> decodeUser(const QString& text);

}  // namespace eq_presets

}  // namespace lumora::engine
