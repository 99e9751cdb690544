/*
 * Formats times through ICU, either with a fixed pattern or with one derived from a skeleton. A
 * skeleton is first resolved to the language's best pattern and then takes the same path as a
 * written one. Patterns and formatters are cached per thread, so repeated calls skip the costly
 * ICU setup and need no lock. A failure in ICU's setup comes out as a null string.
 */
#include "l10n/date_format.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <utility>

namespace lumora::l10n {

namespace {

icu::Locale icuLocaleOf(Language language) {
    return language == Language::vietnamese ? icu::Locale("vi") : icu::Locale("en");
}

icu::UnicodeString toIcu(QStringView text) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

QString fromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// Formatters are costly to make and not shareable between threads: each thread keeps
// the ones it has used, by pattern and language.
using FormatKey = std::pair<QString, Language>;

// The thread's cache owns the result: callers must neither delete it nor pass it to another
// thread.
icu::SimpleDateFormat* formatterFor(const QString& pattern, Language language) {
    thread_local std::map<FormatKey, std::unique_ptr<icu::SimpleDateFormat>> formatters;
    auto& slot = formatters[{pattern, language}];
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        auto made = std::make_unique<icu::SimpleDateFormat>(toIcu(pattern), icuLocaleOf(language),
                                                            status);
        // The slot stays empty on failure, so the next call with this key tries again.
        if (U_FAILURE(status))
            return nullptr;
        slot = std::move(made);
    }
    return slot.get();
}

// For example, "yMMMd" becomes "MMM d, y" in English. Failures return an empty pattern and are not
// cached.
QString bestPatternFor(QStringView skeleton, Language language) {
    thread_local std::map<FormatKey, QString> patterns;
    const FormatKey key{skeleton.toString(), language};
    if (auto found = patterns.find(key); found != patterns.end())
        return found->second;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocaleOf(language), status));
    if (U_FAILURE(status) || !generator)
        return {};
    const icu::UnicodeString best = generator->getBestPattern(toIcu(skeleton), status);
    if (U_FAILURE(status))
        return {};
    return patterns.emplace(key, fromIcu(best)).first->second;
}

}  // namespace

QString formatDatePattern(qint64 epochMs, QStringView pattern, Language language) {
    icu::SimpleDateFormat* format = formatterFor(pattern.toString(), language);
    if (format == nullptr)
        return {};
    icu::UnicodeString out;
    // UDate also counts milliseconds since the Unix epoch, so the value needs a cast but no
    // scaling.
    format->format(static_cast<UDate>(epochMs), out);
    return fromIcu(out);
}

QString formatDateSkeleton(qint64 epochMs, QStringView skeleton, Language language) {
    const QString pattern = bestPatternFor(skeleton, language);
    return pattern.isEmpty() ? QString() : formatDatePattern(epochMs, pattern, language);
}

}  // namespace lumora::l10n
