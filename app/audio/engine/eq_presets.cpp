/*
 * Holds the built-in equaliser presets and turns the user's presets into stored text and back.
 * Everything built in comes from one static table: builtIns() wraps its rows as EqPreset values,
 * byId() and isBuiltIn() search those, and label() reads the table directly for the display text.
 * encodeUser() writes a JSON array by hand, and decodeUser() reads it back through fromJson(),
 * which accepts or refuses one element at a time. The "flat" row must stay first, because flat()
 * and the fallback in label() both take the first entry.
 */
#include "audio/engine/eq_presets.h"

#include "audio/engine/eq_math.h"
#include "core/settings/setting_codec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace lumora::engine::eq_presets {

namespace {

struct BuiltIn {
    const char* id;
    const char* english;
    const char* vietnamese;
    std::vector<double> bands;
};

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. Each row lists its gains in the order of kEqBandFrequencies, from 31 Hz up to 16 kHz.
const std::vector<BuiltIn>& table() {
    static const std::vector<BuiltIn> presets = {
        {"flat", "Flat", "Phẳng", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"bass_boost", "Bass boost", "Tăng bass", {6, 5, 4, 2, 0, 0, 0, 0, 0, 0}},
        {"treble_boost", "Treble boost", "Tăng treble", {0, 0, 0, 0, 0, 1, 2, 4, 5, 6}},
        {"vocal", "Vocal", "Giọng hát", {-2, -2, -1, 1, 3, 4, 3, 1, 0, -1}},
        {"rock", "Rock", "Rock", {5, 4, 2, -1, -2, -1, 2, 4, 5, 5}},
        {"pop", "Pop", "Pop", {-1, 1, 3, 4, 3, 0, -1, -1, 1, 2}},
        {"classical", "Classical", "Cổ điển", {4, 3, 2, 1, -1, -1, 0, 2, 3, 4}},
        {"jazz", "Jazz", "Jazz", {3, 2, 1, 2, -1, -1, 0, 1, 2, 3}},
        {"electronic", "Electronic", "Điện tử", {5, 4, 1, 0, -2, 2, 1, 1, 4, 5}},
        {"loudness", "Low volume", "Âm lượng nhỏ", {6, 4, 0, 0, -1, 0, -1, 0, 4, 2}},
    };
    return presets;
}

// QJsonDocument serialises a whole array or object, not a bare string, so the text is wrapped in a
// one-element array and the two brackets are cut off: ["Night"] becomes "Night", with its quotes
// and any escapes kept.
QString jsonString(const QString& text) {
    QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

bool isFiniteNumber(const QJsonValue& v) {
    return v.isDouble() && std::isfinite(v.toDouble());
}

// All or nothing: one missing key, wrong type or bad band refuses the whole element. Gains that
// are merely out of range are limited instead, so a stored 15 dB comes back as 12.
std::optional<EqPreset> fromJson(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const QJsonValue id = o.value(QLatin1String("id"));
    const QJsonValue name = o.value(QLatin1String("name"));
    const QJsonValue bands = o.value(QLatin1String("bands"));
    const QJsonValue preamp = o.value(QLatin1String("preampDb"));
    const QJsonValue autoPreamp = o.value(QLatin1String("autoPreamp"));
    // Refusing built-in ids keeps a stored preset from sharing an id with a built-in one, which
    // byId() would find instead.
    if (!id.isString() || id.toString().isEmpty() || isBuiltIn(id.toString()))
        return std::nullopt;
    if (!name.isString() || name.toString().isEmpty())
        return std::nullopt;
    if (!bands.isArray() || bands.toArray().size() != kEqBandCount)
        return std::nullopt;
    if (!isFiniteNumber(preamp) || !autoPreamp.isBool())
        return std::nullopt;
    EqPreset preset;
    preset.id = id.toString();
    preset.name = name.toString();
    for (const QJsonValue& band : bands.toArray()) {
        if (!isFiniteNumber(band))
            return std::nullopt;
        preset.bands.push_back(eq_math::clampGain(band.toDouble()));
    }
    preset.preampDb = eq_math::clampPreamp(preamp.toDouble());
    preset.autoPreamp = autoPreamp.toBool();
    return preset;
}

}  // namespace

const QList<EqPreset>& builtIns() {
    static const QList<EqPreset> presets = [] {
        QList<EqPreset> out;
        // Built-in presets carry no name and leave the preamp on automatic, so the 0.0 matters
        // only once the automatic preamp is switched off.
        for (const BuiltIn& b : table())
            out.append({QString::fromLatin1(b.id), std::nullopt, b.bands, 0.0, true});
        return out;
    }();
    return presets;
}

bool isBuiltIn(const QString& id) {
    return byId(id).has_value();
}

std::optional<EqPreset> byId(const QString& id) {
    for (const EqPreset& p : builtIns()) {
        if (p.id == id)
            return p;
    }
    return std::nullopt;
}

const EqPreset& flat() {
    return builtIns().first();
}

QString label(const QString& language, const QString& id) {
    const bool vietnamese = language.startsWith(QLatin1String("vi"));
    // Starts at the first row, which therefore serves any id the loop does not match.
    const BuiltIn* found = &table().front();
    for (const BuiltIn& b : table()) {
        if (id == QLatin1String(b.id))
            found = &b;
    }
    return QString::fromUtf8(vietnamese ? found->vietnamese : found->english);
}

QString encodeUser(const QList<EqPreset>& presets) {
    QStringList items;
    for (const EqPreset& p : presets) {
        QStringList bands;
        for (double b : p.bands)
            bands << settings::shortestDecimal(b);
        // The arguments go into one arg() call, which replaces all markers in a single pass.
        // Chained calls would also replace a marker such as %3 that happened to stand inside a
        // preset name.
        items << QStringLiteral(
                     "{\"id\":%1,\"name\":%2,\"bands\":[%3],\"preampDb\":%4,"
                     "\"autoPreamp\":%5}")
                     .arg(jsonString(p.id), jsonString(p.name.value_or(QString())),
                          bands.join(QLatin1Char(',')), settings::shortestDecimal(p.preampDb),
                          p.autoPreamp ? QStringLiteral("true") : QStringLiteral("false"));
    }
    return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

QList<EqPreset> decodeUser(const QString& text) {
    QList<EqPreset> out;
    if (text.isEmpty())
        return out;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return out;
    for (const QJsonValue& element : doc.array()) {
        const std::optional<EqPreset> preset = fromJson(element);
        if (!preset)
            continue;
        // The first element with a given id wins; later ones are dropped.
        const bool duplicate = std::any_of(out.begin(), out.end(),
                                           [&](const EqPreset& p) { return p.id == preset->id; });
        if (duplicate)
            continue;
        out.append(*preset);
        // Counts accepted presets only, so refused elements earlier in the array do not use up
        // places.
        if (out.size() == maxUserPresets)
            break;
    }
    return out;
}

}  // namespace lumora::engine::eq_presets
