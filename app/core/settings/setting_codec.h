#pragma once

#include "core/result.h"
#include "core/settings/preference_store.h"
#include "core/settings/setting_value.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace lumora::settings {

// Turns a setting's value into what the preference store keeps and back. Reading
// never fails: anything missing, of the wrong kind, unparsable or refused by the
// store gives the fallback (numbers are brought into range instead).
class SettingCodec {
public:
    virtual ~SettingCodec() = default;

    virtual StoredType storedType() const noexcept = 0;
    virtual SettingValue read(const PreferenceStore& store, const QString& key,
                              const SettingValue& fallback) const noexcept = 0;
    virtual Result<void> write(PreferenceStore& store, const QString& key,
                               const SettingValue& value) const = 0;
    // The value in the form write() stores; a value of the wrong kind gives fallback.
    virtual SettingValue normalize(const SettingValue& value,
                                   const SettingValue& fallback) const = 0;
};

class BoolCodec final : public SettingCodec {
public:
    StoredType storedType() const noexcept override { return StoredType::Bool; }
    SettingValue read(const PreferenceStore& store, const QString& key,
                      const SettingValue& fallback) const noexcept override;
    Result<void> write(PreferenceStore& store, const QString& key,
                       const SettingValue& value) const override;
    SettingValue normalize(const SettingValue& value, const SettingValue& fallback) const override;
};

// Stores an enumeration value by its declared name.
class EnumCodec final : public SettingCodec {
public:
    explicit EnumCodec(QStringList names) : names_(std::move(names)) {}

    const QStringList& names() const noexcept { return names_; }

    StoredType storedType() const noexcept override { return StoredType::String; }
    SettingValue read(const PreferenceStore& store, const QString& key,
                      const SettingValue& fallback) const noexcept override;
    Result<void> write(PreferenceStore& store, const QString& key,
                       const SettingValue& value) const override;
    SettingValue normalize(const SettingValue& value, const SettingValue& fallback) const override;

private:
    QStringList names_;
};

class DoubleCodec final : public SettingCodec {
public:
    DoubleCodec(double min, double max) : min_(min), max_(max) {}

    double min() const noexcept { return min_; }
    double max() const noexcept { return max_; }

    StoredType storedType() const noexcept override { return StoredType::Double; }
    SettingValue read(const PreferenceStore& store, const QString& key,
                      const SettingValue& fallback) const noexcept override;
    Result<void> write(PreferenceStore& store, const QString& key,
                       const SettingValue& value) const override;
    SettingValue normalize(const SettingValue& value, const SettingValue& fallback) const override;

private:
    double min_;
    double max_;
};

class StringCodec final : public SettingCodec {
public:
    using Validator = std::function<bool(const QString&)>;

    explicit StringCodec(Validator validator = {}) : validator_(std::move(validator)) {}

    StoredType storedType() const noexcept override { return StoredType::String; }
    SettingValue read(const PreferenceStore& store, const QString& key,
                      const SettingValue& fallback) const noexcept override;
    Result<void> write(PreferenceStore& store, const QString& key,
                       const SettingValue& value) const override;
    SettingValue normalize(const SettingValue& value, const SettingValue& fallback) const override;

private:
    bool valid(const QString& text) const noexcept;

    Validator validator_;
};

// A chosen language as its code, or no value to follow the system ("system" stored).
class LocaleCodec final : public SettingCodec {
public:
    static const QStringList& supportedLanguages();

    StoredType storedType() const noexcept override { return StoredType::String; }
    SettingValue read(const PreferenceStore& store, const QString& key,
                      const SettingValue& fallback) const noexcept override;
    Result<void> write(PreferenceStore& store, const QString& key,
                       const SettingValue& value) const override;
    SettingValue normalize(const SettingValue& value, const SettingValue& fallback) const override;
};

// Ten equaliser gains in dB, band 1 first, as "g1,g2,...,g10" within [-12, 12].
class EqBandsCodec final : public SettingCodec {
public:
    static constexpr int kBands = 10;
    static constexpr double kMaxGain = 12.0;

    static std::optional<std::vector<double>> decode(const QString& text);
    static QString encode(const std::vector<double>& gains);

    StoredType storedType() const noexcept override { return StoredType::String; }
    SettingValue read(const PreferenceStore& store, const QString& key,
                      const SettingValue& fallback) const noexcept override;
    Result<void> write(PreferenceStore& store, const QString& key,
                       const SettingValue& value) const override;
    SettingValue normalize(const SettingValue& value, const SettingValue& fallback) const override;
};

// Shortest decimal form that reads back to the same double, with ".0" on whole
// numbers and exponent notation below one millionth.
QString shortestDecimal(double value);

}  // namespace lumora::settings
