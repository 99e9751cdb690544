/*
 * Builds the fixed table of the application's settings and answers lookups in it by row or by id.
 * Small factories supply codecs, label functions and partly filled definitions; buildAll() puts
 * each definition into the RowTable slot chosen by its SettingRow value, and take() turns the
 * slots into a vector in that same order. setting() depends on this order, because it uses the
 * row's number as an index. The vector is built on the first lookup and stays unchanged
 * afterwards, so references and pointers into it can be held, as SettingNotifier does with its
 * definition.
 */
#include "core/settings/setting_rows.h"

#include "core/settings/palette_table.h"
#include "core/settings/settings_labels.h"
#include "core/settings/value_types.h"

#include <array>
#include <cassert>
#include <optional>
#include <vector>

namespace lumora::settings {

namespace {

using Codec = std::shared_ptr<const SettingCodec>;

// A BoolCodec carries no state of its own, so one shared instance serves each switch and stored
// flag in the table.
Codec boolCodec() {
    static const Codec c = std::make_shared<BoolCodec>();
    return c;
}

// Makes a new codec on each call because the codec owns its list of names. The names double as the
// stored text, so renaming one makes values stored under the old name unreadable and they fall
// back to the default.
Codec enumCodec(QStringList names) {
    return std::make_shared<EnumCodec>(std::move(names));
}

// The limits belong to the codec, not to the definition: a stored number outside them is brought
// to the nearest limit instead of being replaced by the default.
Codec doubleCodec(double min, double max) {
    return std::make_shared<DoubleCodec>(min, max);
}

// Reads the bytes as Latin-1, so the literals passed here have to stay plain ASCII; a multi-byte
// UTF-8 character would come out as several wrong ones.
QString name(const char* n) {
    return QString::fromLatin1(n);
}

// Labels and summaries take the stored name of the value.
template <QString (*Label)(const Localizer&, QStringView)>
QString labelOf(const Localizer& l10n, const SettingValue& v) {
    // A value that holds no string gives an empty label rather than an error. The label function
    // is a template argument, not a parameter, so each instantiation is a plain function that fits
    // the ValueLabel pointer.
    const auto s = asString(v);
    return s ? Label(l10n, *s) : QString();
}

// Adapts a label to the SummaryFn signature, which needs an optional as its return type. The
// result is always engaged, even when the label is empty; a row that wants no summary for some
// value needs its own function, as meterSummary has.
template <QString (*Label)(const Localizer&, QStringView)>
std::optional<QString> summaryOf(const Localizer& l10n, const SettingValue& v) {
    return labelOf<Label>(l10n, v);
}

// Passes the whole value on instead of going through labelOf, because the choice to follow the
// system holds no string and labelOf would give it an empty label.
QString languageLabel(const Localizer& l10n, const SettingValue& v) {
    return labels::language(l10n, v);
}

std::optional<QString> languageSummary(const Localizer& l10n, const SettingValue& v) {
    return labels::language(l10n, v);
}

// Has no summary while the meters are off. For other names it shows the option's label; a value
// without a string is not equal to "off" and ends up with labelOf's empty text.
std::optional<QString> meterSummary(const Localizer& l10n, const SettingValue& v) {
    if (asString(v) == QStringLiteral("off"))
        return std::nullopt;
    return labelOf<labels::playerMeter>(l10n, v);
}

std::optional<QString> paletteSummary(const Localizer& l10n, const SettingValue& v) {
    // A value that is not a string is looked up as an empty id, so the function needs no separate
    // error path.
    const QString id = asString(v).value_or(QString());
    if (const PaletteInfo* p = findPalette(id))
        return p->nameFor(l10n.languageCode());
    // An id the palette table does not know is shown as it is, so the summary still tells which
    // palette is meant.
    return id;
}

// Ignores the value, since the gapless row is locked to its default and has only one state to
// describe.
std::optional<QString> gaplessSummary(const Localizer& l10n, const SettingValue&) {
    return l10n.text("summary.gapless");
}

// Fixed text for the same reason as gaplessSummary: the session row cannot be switched.
std::optional<QString> sessionSummary(const Localizer& l10n, const SettingValue&) {
    return l10n.text("summary.session");
}

// Looks the value up by the id "transparency", not by the key "settings.bgTransparency", so the id
// of the bgTransparency row must stay in step with this literal. A value that is not a number
// counts as 0.0: 0.3 enables the row that uses this condition, 0.0 or a missing number disables
// it.
bool transparencyAboveZero(const SettingReader& read) {
    return asDouble(read(u"transparency")).value_or(0.0) > 0.0;
}

// A stored row of the application's own state, shown on no page.
SettingDef storedOnly(const char* id, const char* key, SettingValue defaultValue, Codec codec) {
    // Key and codec are both given, which makes isStored() true. The page stays empty, and the id
    // serves as a verbatim title, so these rows need no translated text. Searchable keeps its
    // default of false.
    return SettingDef{
        .id = name(id),
        .key = name(key),
        .defaultValue = std::move(defaultValue),
        .codec = std::move(codec),
        .order = 0,
        .kind = SettingKind::custom,
        .title = LocalizedText::verbatim(id),
        .builder = ViewBlock::emptyBox,
    };
}

// A row that only places a block of the settings screens on a page.
SettingDef block(const char* id, SettingsPageId page, const char* section, int order,
                 ViewBlock builder, LocalizedText title) {
    // Leaves key and codec unset, so read() gives the default and write() succeeds without
    // storing. A caller can turn the result into a stored row by filling in both afterwards, as
    // the USB rows do.
    return SettingDef{
        .id = name(id),
        .page = page,
        .section = name(section),
        .order = order,
        .kind = SettingKind::custom,
        .title = title,
        .builder = builder,
    };
}

// A block whose builder is the navigation row, which needs a location to open. The title is
// verbatim and so stays the same in each language, and developerOnly marks the row for the screens
// to hold back.
SettingDef devPage(const char* id, int order, const char* location, const char* title) {
    SettingDef d = block(id, SettingsPageId::experimental, "dev_tools", order,
                         ViewBlock::settingsNavRow, LocalizedText::verbatim(title));
    d.location = name(location);
    d.developerOnly = true;
    return d;
}

// The definitions, each put at the position of its row: the table cannot shift against
// the enum whatever the order in which the rows are put.
class RowTable {
public:
    // Moves the definition into the slot of its row. The assertion catches a second put() for the
    // same row in debug builds; where assertions are compiled out, the later definition replaces
    // the earlier one.
    void put(SettingRow row, SettingDef definition) {
        std::optional<SettingDef>& slot = rows_[index(row)];
        assert(!slot && "a setting row is defined twice");
        slot = std::move(definition);
    }

    // Gives access to a definition already in the table, for changes to single members. The row
    // must have been put first, because an empty slot has nothing to refer to.
    SettingDef& at(SettingRow row) {
        std::optional<SettingDef>& slot = rows_[index(row)];
        assert(slot && "a setting row is changed before it is defined");
        return *slot;
    }

    // Callable only on an expiring table, since it moves the definitions out and leaves the slots
    // with emptied contents. The vector follows the numbering of SettingRow, not the order of the
    // put() calls.
    std::vector<SettingDef> take() && {
        std::vector<SettingDef> all;
        all.reserve(rows_.size());
        for (std::optional<SettingDef>& slot : rows_) {
            assert(slot && "a setting row is never defined");
            // With assertions compiled out, an undefined row becomes an empty definition instead
            // of being skipped. Skipping it would move each later row down by one and setting()
            // would return the wrong definitions.
            all.push_back(std::move(slot).value_or(SettingDef{}));
        }
        return all;
    }

private:
    // Needs the SettingRow values to run from 0 without gaps and to stay below kSettingRowCount,
    // as there is no other bounds check on the array.
    static std::size_t index(SettingRow row) { return static_cast<std::size_t>(row); }

    // The optional tells a row not yet defined from one defined with default members, which is
    // what the assertions above test.
    std::array<std::optional<SettingDef>, kSettingRowCount> rows_;
};

// Defines the whole table. Designated initialisers must name the members in the order SettingDef
// declares them, and members left out keep their defaults, so no platforms means each platform and
// no enabledWhen means no condition. The key strings name entries in the user's preference store:
// after a key is changed, the old entry is no longer read and the setting starts again from its
// default.
std::vector<SettingDef> buildAll() {
    using P = SettingsPageId;
    using K = SettingKind;
    using B = ViewBlock;
    // Rows limited with this list exist on the running platform, while those with androidOnly stay
    // in the table but fail existsOn() there.
    const std::vector<AppPlatform> windowsOnly{AppPlatform::windows};
    const std::vector<AppPlatform> androidOnly{AppPlatform::android};
    // The defaults of the layout rows further down come from this default-constructed object, so
    // they are not repeated as literals here.
    const LayoutPrefs layoutDefaults;

    // Indexed by row, so a new setting can be put anywhere below as long as its SettingRow value
    // exists and is put exactly once.
    RowTable all;

    // Appearance.
    all.put(SettingRow::themeMode,
            {.id = "mode",
             .key = "settings.themeMode",
             .defaultValue = name("dark"),
             .codec = enumCodec(enumNameList<ThemeMode>()),
             .page = P::appearance,
             .section = "colors",
             .order = 10,
             .kind = K::chips,
             .title = {"row.mode.title"},
             .options = enumOptions(enumNameList<ThemeMode>(), labelOf<labels::themeMode>),
             .keywords = {"row.mode.keywords"},
             .summary = summaryOf<labels::themeMode>,
             .searchable = true});
    // The validator asks the palette table itself, so a newly added palette is accepted without a
    // change here. A stored id that is no longer in the table reads as kDefaultPaletteId.
    all.put(SettingRow::palette, {.id = "palette",
                                  .key = "settings.paletteId",
                                  .defaultValue = name(kDefaultPaletteId),
                                  .codec = std::make_shared<StringCodec>(
                                      [](const QString& id) { return findPalette(id) != nullptr; }),
                                  .page = P::appearance,
                                  .section = "colors",
                                  .order = 20,
                                  .kind = K::custom,
                                  .title = {"row.palette.title"},
                                  .builder = B::paletteBlock,
                                  .keywords = {"row.palette.keywords"},
                                  .summary = paletteSummary,
                                  .searchable = true});
    // Codec and options are built from the same name list, so each chip offered can also be
    // stored. Using two different lists would allow a choice that normalises back to something
    // else.
    all.put(SettingRow::appFont,
            {.id = "font",
             .key = "settings.appFont",
             .defaultValue = name("brand"),
             .codec = enumCodec(enumNameList<AppFont>()),
             .page = P::appearance,
             .section = "colors",
             .order = 30,
             .kind = K::chips,
             .title = {"row.font.title"},
             .subtitle = {"row.font.subtitle"},
             .options = enumOptions(enumNameList<AppFont>(), labelOf<labels::font>),
             .keywords = {"row.font.keywords"},
             .summary = summaryOf<labels::font>,
             .searchable = true,
             .anchor = "font-chips"});
    // The codec and the slider state the same range and must be changed together. If the slider
    // went up to 0.9, the codec would still bring that value down to 0.7. The blur row reads this
    // row through its id.
    all.put(SettingRow::bgTransparency, {.id = "transparency",
                                         .key = "settings.bgTransparency",
                                         .defaultValue = 0.0,
                                         .codec = doubleCodec(0.0, 0.7),
                                         .page = P::appearance,
                                         .section = "colors",
                                         .order = 40,
                                         .kind = K::slider,
                                         .title = {"row.transparency.title"},
                                         .subtitle = {"row.transparency.subtitle"},
                                         .slider = SettingSlider{0.0, 0.7, labels::transparency},
                                         .keywords = {"row.transparency.keywords"},
                                         .searchable = true,
                                         .anchor = "transparency-slider"});
    // The condition only affects whether the row can be operated. The stored value is left alone,
    // so the user's choice is still there when transparency rises above zero again.
    all.put(SettingRow::bgBlur, {.id = "blur",
                                 .key = "settings.bgBlur",
                                 .defaultValue = true,
                                 .codec = boolCodec(),
                                 .page = P::appearance,
                                 .section = "colors",
                                 .order = 50,
                                 .kind = K::switchRow,
                                 .title = {"row.blur.title"},
                                 .subtitle = {"row.blur.subtitle"},
                                 .enabledWhen = transparencyAboveZero,
                                 .keywords = {"row.blur.keywords"},
                                 .searchable = true,
                                 .anchor = "blur-switch"});
    // The preview block is passed as the leading picture of each option here, the third argument
    // of enumOptions; the name mode row uses the fourth one, the preview.
    all.put(SettingRow::artworkStyle,
            {.id = "cover",
             .key = "settings.artworkStyle",
             .defaultValue = name("vinyl"),
             .codec = enumCodec(enumNameList<ArtworkStyle>()),
             .page = P::appearance,
             .section = "player",
             .order = 10,
             .kind = K::sheet,
             .title = {"row.cover.title"},
             .options = enumOptions(enumNameList<ArtworkStyle>(), labelOf<labels::coverStyle>,
                                    B::coverStylePreview),
             .keywords = {"row.cover.keywords"},
             .summary = summaryOf<labels::coverStyle>,
             .searchable = true,
             .anchor = "cover-style-row"});
    // The default "off" is also the name meterSummary tests for, so both have to change together
    // if that mode is renamed. Order 11 falls between the cover row at 10 and the badge row at 15.
    all.put(SettingRow::playerMeter,
            {.id = "meters",
             .key = "settings.playerMeter",
             .defaultValue = name("off"),
             .codec = enumCodec(enumNameList<PlayerMeterMode>()),
             .page = P::appearance,
             .section = "player",
             .order = 11,
             .kind = K::sheet,
             .title = {"row.meters.title"},
             .subtitle = {"row.meters.subtitle"},
             .options = enumOptions(enumNameList<PlayerMeterMode>(), labelOf<labels::playerMeter>),
             .keywords = {"row.meters.keywords"},
             .summary = meterSummary,
             .searchable = true,
             .anchor = "player-meter-row"});
    // Has no summary function, unlike the rows that open a sheet; each mode is already visible as
    // a chip.
    all.put(SettingRow::bitPerfectBadge,
            {.id = "bit-perfect-badge",
             .key = "settings.player.bitPerfectBadge",
             .defaultValue = name("card"),
             .codec = enumCodec(enumNameList<BitPerfectBadgeMode>()),
             .page = P::appearance,
             .section = "player",
             .order = 15,
             .kind = K::chips,
             .title = {"row.bit-perfect-badge.title"},
             .subtitle = {"row.bit-perfect-badge.subtitle"},
             .options =
                 enumOptions(enumNameList<BitPerfectBadgeMode>(), labelOf<labels::bitPerfectBadge>),
             .keywords = {"row.bit-perfect-badge.keywords"},
             .searchable = true,
             .anchor = "bit-perfect-badge-row"});
    // Switch rows need no options: the boolean codec covers both states, and a stored value of
    // another kind reads as the default, here true.
    all.put(SettingRow::spinArtwork, {.id = "spin",
                                      .key = "settings.spinArtwork",
                                      .defaultValue = true,
                                      .codec = boolCodec(),
                                      .page = P::appearance,
                                      .section = "player",
                                      .order = 20,
                                      .kind = K::switchRow,
                                      .title = {"row.spin.title"},
                                      .subtitle = {"row.spin.subtitle"},
                                      .keywords = {"row.spin.keywords"},
                                      .searchable = true,
                                      .anchor = "spin-switch"});
    // Order 30 places it after the spin switch at 20 within the "player" section; orders are
    // counted per section, so the same numbers occur in "colors" too.
    all.put(SettingRow::colorFromArtwork, {.id = "color-from-artwork",
                                           .key = "settings.colorFromArtwork",
                                           .defaultValue = true,
                                           .codec = boolCodec(),
                                           .page = P::appearance,
                                           .section = "player",
                                           .order = 30,
                                           .kind = K::switchRow,
                                           .title = {"row.color-from-artwork.title"},
                                           .subtitle = {"row.color-from-artwork.subtitle"},
                                           .keywords = {"row.color-from-artwork.keywords"},
                                           .searchable = true,
                                           .anchor = "color-from-artwork-switch"});
    // Name display and language.
    all.put(SettingRow::displayNameMode,
            {.id = "name-mode",
             .key = "settings.displayNameMode",
             .defaultValue = name("originalFirst"),
             .codec = enumCodec(nameList(kDisplayNameModeNames)),
             .page = P::names,
             .section = "names",
             .order = 10,
             .kind = K::sheet,
             .title = {"row.name-mode.title"},
             .options = enumOptions(nameList(kDisplayNameModeNames), labelOf<labels::nameMode>,
                                    B::none, B::nameModePreview),
             .keywords = {"row.name-mode.keywords"},
             .summary = summaryOf<labels::nameMode>,
             .searchable = true,
             .anchor = "name-mode-row"});
    // The previews of the name mode options also depend on the current value under the id
    // "han-viet", so that id cannot be renamed here alone.
    all.put(SettingRow::showAutoHanViet, {.id = "han-viet",
                                          .key = "settings.showAutoHanViet",
                                          .defaultValue = false,
                                          .codec = boolCodec(),
                                          .page = P::names,
                                          .section = "names",
                                          .order = 20,
                                          .kind = K::switchRow,
                                          .title = {"row.han-viet.title"},
                                          .subtitle = {"row.han-viet.subtitle"},
                                          .keywords = {"row.han-viet.keywords"},
                                          .searchable = true,
                                          .anchor = "show-auto-han-viet"});
    // The default holds no value, which means following the system and is stored as "system". The
    // options are written out because the first one has no name that enumOptions could take; a
    // further language needs an entry here as well as support in LocaleCodec.
    all.put(SettingRow::locale, {.id = "language",
                                 .key = "settings.locale",
                                 .defaultValue = std::monostate{},
                                 .codec = std::make_shared<LocaleCodec>(),
                                 .page = P::language,
                                 .section = "language",
                                 .order = 10,
                                 .kind = K::sheet,
                                 .title = {"page.language"},
                                 .options = {{std::monostate{}, languageLabel},
                                             {name("en"), languageLabel},
                                             {name("vi"), languageLabel}},
                                 .keywords = {"row.language.keywords"},
                                 .summary = languageSummary,
                                 .searchable = true,
                                 .anchor = "language-row"});
    // Library.
    for (auto [row, d] :
         {std::pair{SettingRow::libraryFolders, block("folders", P::library, "library", 10,
                                                      B::libraryFolders, {"row.folders.title"})},
          std::pair{SettingRow::libraryRescan, block("rescan", P::library, "library", 20,
                                                     B::libraryActions, {"row.rescan.title"})},
          std::pair{SettingRow::libraryScanProgress,
                    block("library-scan-progress", P::library, "library", 30,
                          B::libraryScanProgress, {"row.folders.title"})},
          std::pair{SettingRow::libraryLastScanned,
                    block("library-last-scanned", P::library, "library", 40, B::libraryLastScanned,
                          {"page.library"})}}) {
        // The elements of an initialiser list are const, so the loop takes each pair by value.
        // That copy can be changed and then moved into the table.
        d.requiresScanner = true;
        all.put(row, std::move(d));
    }
    // These changes have to follow the loop, since at() needs the rows to be defined. Only the
    // folder and rescan rows become searchable; the progress and last-scanned rows just report a
    // state.
    all.at(SettingRow::libraryFolders).keywords = {"row.folders.keywords"};
    all.at(SettingRow::libraryFolders).searchable = true;
    all.at(SettingRow::libraryRescan).keywords = {"row.rescan.keywords"};
    all.at(SettingRow::libraryRescan).searchable = true;
    // Defined in full because it stores a value, unlike the four blocks above it, and therefore
    // sets requiresScanner itself. Order 50 continues their 10 to 40.
    all.put(SettingRow::scanOnStartup, {.id = "scan-on-startup",
                                        .key = "settings.library.scanOnStartup",
                                        .defaultValue = true,
                                        .codec = boolCodec(),
                                        .page = P::library,
                                        .section = "library",
                                        .order = 50,
                                        .kind = K::switchRow,
                                        .title = {"row.scan-on-startup.title"},
                                        .subtitle = {"row.scan-on-startup.subtitle"},
                                        .requiresScanner = true,
                                        .keywords = {"row.scan-on-startup.keywords"},
                                        .searchable = true,
                                        .anchor = "library-scan-on-startup"});
    // Belongs to the library by its key but has no page, so it is reached through its row or id
    // and not through the settings screens.
    all.put(SettingRow::folderPlaylistToggle,
            storedOnly("library-folder-playlist", "settings.library.folderPlaylist", false,
                       boolCodec()));
    // Playback: shown always on, never stored, never editable.
    const EnabledWhen never = [](const SettingReader&) { return false; };
    // Without key and codec, read() always gives the default true. normalize() would pass another
    // value through unchanged, so the condition that is never met is what keeps the switch from
    // being moved.
    all.put(SettingRow::gapless, {.id = "gapless",
                                  .defaultValue = true,
                                  .page = P::playback,
                                  .section = "playback",
                                  .order = 10,
                                  .kind = K::switchRow,
                                  .title = {"row.gapless.title"},
                                  .subtitle = {"row.gapless.subtitle"},
                                  .enabledWhen = never,
                                  .keywords = {"row.gapless.keywords"},
                                  .summary = gaplessSummary,
                                  .searchable = true,
                                  .anchor = "playback-gapless"});
    // Works like the gapless row: the default is the only value that is read, and a write succeeds
    // without storing anything.
    all.put(SettingRow::rememberSession, {.id = "session",
                                          .defaultValue = true,
                                          .page = P::playback,
                                          .section = "playback",
                                          .order = 20,
                                          .kind = K::switchRow,
                                          .title = {"row.session.title"},
                                          .subtitle = {"row.session.subtitle"},
                                          .enabledWhen = never,
                                          .keywords = {"row.session.keywords"},
                                          .summary = sessionSummary,
                                          .searchable = true,
                                          .anchor = "playback-remember-session"});
    // Audio.
    {
        // Platforms stay empty, so this card exists on each platform although its block is named
        // for Windows. Its title reuses the text of the section.
        SettingDef output = block("output", P::audio, "audio_output", 10, B::windowsOutputCard,
                                  {"section.audio_output"});
        output.keywords = {"row.output.keywords"};
        output.searchable = true;
        all.put(SettingRow::audioOutput, std::move(output));

        // Order 20 puts it after the output card in the same section, and the platform list
        // confines it to Windows.
        SettingDef exclusive = block("exclusive", P::audio, "audio_output", 20,
                                     B::audioExclusiveRow, {"row.exclusive.title"});
        exclusive.platforms = windowsOnly;
        exclusive.keywords = {"row.exclusive.keywords"};
        exclusive.searchable = true;
        all.put(SettingRow::audioExclusive, std::move(exclusive));

        // By-value copies again, so that the platform list can be set before the move. The
        // equaliser and DSD rows have order 10 in their sections just like the Android rows
        // eq-entry and usb-dsd-mode; the platform lists keep the two of a pair from existing side
        // by side.
        for (auto [row, d] : {std::pair{SettingRow::audioVolumeInfo,
                                        block("volume-info", P::audio, "audio_output", 30,
                                              B::windowsVolumeInfoRow, {"row.volume-info.title"})},
                              std::pair{SettingRow::eqSoonWindows,
                                        block("eq-soon", P::audio, "audio_eq", 10,
                                              B::windowsEqSoonRow, {"row.eq-soon.title"})},
                              std::pair{SettingRow::dsdWindows,
                                        block("dsd-windows", P::audio, "audio_dsd", 10,
                                              B::windowsDsdRow, {"row.dsd-windows.title"})}}) {
            d.platforms = windowsOnly;
            all.put(row, std::move(d));
        }
        // Exists on each platform and is not searchable, as it only places a block of notes.
        all.put(SettingRow::audioNotes, block("audio-notes", P::audio, "audio_notes", 10,
                                              B::audioNotes, {"row.audio-notes.title"}));

        // Starts as a plain block and becomes a stored row through the members set next. The
        // platform list limits only where the row exists: read() and write() do not look at it, so
        // the value remains accessible on Windows.
        SettingDef usbExclusive = block("usb-exclusive", P::audio, "audio_usb", 10,
                                        B::usbExclusiveRow, {"row.usb-exclusive.title"});
        // Key and codec must both be set; with only one of them isStored() stays false and writes
        // would succeed without keeping anything.
        usbExclusive.key = "settings.audio.usbExclusive";
        usbExclusive.defaultValue = false;
        usbExclusive.codec = boolCodec();
        usbExclusive.subtitle = {"row.usb-exclusive.subtitle"};
        usbExclusive.platforms = androidOnly;
        all.put(SettingRow::usbExclusive, std::move(usbExclusive));

        SettingDef usbDsd = block("usb-dsd-mode", P::audio, "audio_dsd", 10, B::usbDsdRow,
                                  {"row.usb-dsd-mode.title"});
        usbDsd.key = "settings.audio.usbDsdMode";
        // The default is given as a name because the enum codec works with strings; it has to be
        // spelled as in the names of DsdMode.
        usbDsd.defaultValue = name("native");
        usbDsd.codec = enumCodec(enumNameList<DsdMode>());
        usbDsd.platforms = androidOnly;
        all.put(SettingRow::usbDsdMode, std::move(usbDsd));

        // The Android counterpart of eq-soon, with the same section and order. It stores nothing
        // itself; the equaliser's values are the separate "eq-" rows near the end.
        SettingDef eqEntry =
            block("eq-entry", P::audio, "audio_eq", 10, B::eqEntryRow, {"row.eq-entry.title"});
        eqEntry.platforms = androidOnly;
        eqEntry.keywords = {"row.eq-entry.keywords"};
        eqEntry.searchable = true;
        eqEntry.anchor = "eq-entry";
        all.put(SettingRow::eqEntry, std::move(eqEntry));

        // Exists on each platform, so with order 20 it follows whichever equaliser row the
        // platform has. The ReplayGain values themselves are stored by rows without a page.
        SettingDef replayGain = block("replaygain-entry", P::audio, "audio_eq", 20,
                                      B::replayGainEntryRow, {"row.replaygain-entry.title"});
        replayGain.keywords = {"row.replaygain-entry.keywords"};
        replayGain.searchable = true;
        replayGain.anchor = "replay-gain-entry";
        all.put(SettingRow::replayGainEntry, std::move(replayGain));
    }
    // About.
    all.put(SettingRow::aboutHeader,
            block("about-header", P::about, "about_header", 10, B::aboutHeader, {"page.about"}));
    {
        // Put together in a local variable because block() does not take keywords or the
        // searchable flag.
        SettingDef licenses = block("licenses", P::about, "about_links", 10, B::aboutLicensesRow,
                                    {"row.licenses.title"});
        licenses.keywords = {"row.licenses.keywords"};
        licenses.searchable = true;
        all.put(SettingRow::aboutLicenses, std::move(licenses));
    }
    // Developer pages.
    all.put(SettingRow::devTokens, devPage("dev-tokens", 10, "/dev/tokens", "Design tokens (dev)"));
    // The location is the route the navigation row opens, so it must match a route known to the
    // screens. Orders rise in steps of 10 within "dev_tools".
    all.put(SettingRow::devComponents,
            devPage("dev-components", 20, "/dev/components", "Component gallery (dev)"));
    all.put(SettingRow::devUsb, devPage("dev-usb", 30, "/dev/usb", "USB audio spike (dev)"));
    all.put(SettingRow::devAaudio,
            devPage("dev-aaudio", 40, "/dev/aaudio", "AAudio output spike (dev)"));
    all.put(SettingRow::devPlaybackLog,
            devPage("dev-playback-log", 50, "/dev/playback-log", "Playback event log (dev)"));
    // Developer mode: searchable, but on no page, so never shown or found.
    all.put(SettingRow::developerMode, {.id = "developer-mode",
                                        .key = "settings.developerMode",
                                        .defaultValue = false,
                                        .codec = boolCodec(),
                                        .order = 0,
                                        .kind = K::switchRow,
                                        .title = {"row.developer-mode.title"},
                                        .searchable = true});
    // Window layout and library view.
    const auto width = doubleCodec(kMinPanelWidth, kMaxPanelWidth);
    // Both panel widths share one codec, which is possible because it holds only its two fixed
    // limits. A width stored below kMinPanelWidth is read as kMinPanelWidth.
    all.put(SettingRow::sidebarWidth,
            storedOnly("layout-sidebar-width", "settings.layout.sidebarWidth",
                       layoutDefaults.sidebarWidth, width));
    all.put(SettingRow::sidebarCollapsed,
            storedOnly("layout-sidebar-collapsed", "settings.layout.sidebarCollapsed",
                       layoutDefaults.sidebarCollapsed, boolCodec()));
    all.put(SettingRow::rightPanelOpen,
            storedOnly("layout-right-panel-open", "settings.layout.rightPanelOpen",
                       layoutDefaults.rightPanelOpen, boolCodec()));
    // enumName turns the default into its declared name, the form the codec stores; the
    // enumeration value itself is not a string the codec could match.
    all.put(SettingRow::rightPanelMode,
            storedOnly("layout-right-panel-mode", "settings.layout.rightPanelMode",
                       enumName(layoutDefaults.rightPanelMode),
                       enumCodec(enumNameList<RightPanelMode>())));
    // Uses the same limits as the sidebar, so a change to them affects both panels.
    all.put(SettingRow::rightPanelWidth,
            storedOnly("layout-right-panel-width", "settings.layout.rightPanelWidth",
                       layoutDefaults.rightPanelWidth, width));
    all.put(SettingRow::listeningMode,
            storedOnly("layout-listening-mode", "settings.layout.listeningMode",
                       layoutDefaults.listeningMode, boolCodec()));
    all.put(SettingRow::libraryViewMode,
            storedOnly("layout-library-view-mode", "settings.layout.libraryViewMode",
                       enumName(layoutDefaults.libraryViewMode),
                       enumCodec(enumNameList<LibraryViewMode>())));
    // Stored by name and not by number, so the values of LibrarySort can be reordered without
    // changing what a stored setting means.
    all.put(
        SettingRow::librarySort,
        storedOnly("layout-library-sort", "settings.layout.librarySort",
                   enumName(layoutDefaults.librarySort), enumCodec(enumNameList<LibrarySort>())));
    all.put(SettingRow::libraryFilter,
            storedOnly("layout-library-filter", "settings.layout.libraryFilter",
                       enumName(layoutDefaults.libraryFilter),
                       enumCodec(enumNameList<LibraryFilter>())));
    // Lyrics and statistics.
    all.put(SettingRow::lyricsShowTranslation,
            storedOnly("lyrics-show-translation", "settings.lyrics.showTranslation", false,
                       boolCodec()));
    // A factor with 1.0 as the neutral default; a stored 2.0 is read as 1.6 and a stored 0.5 as
    // 0.8.
    all.put(
        SettingRow::lyricsTextScale,
        storedOnly("lyrics-text-scale", "settings.lyrics.textScale", 1.0, doubleCodec(0.8, 1.6)));
    all.put(SettingRow::lyricsKeepScreenOn,
            storedOnly("lyrics-keep-screen-on", "settings.lyrics.keepScreenOn", true, boolCodec()));
    // The names come from an array instead of an enumeration's own list, and the literal "week"
    // has to match one of its entries.
    all.put(SettingRow::statsRangeKind,
            storedOnly("layout-stats-range", "settings.layout.statsRange", name("week"),
                       enumCodec(nameList(kStatsRangeKindNames))));
    // Sleep timer and ReplayGain.
    all.put(SettingRow::sleepTimerMinutes,
            storedOnly("sleep-timer-minutes", "settings.sleepTimer.minutes", 30.0,
                       doubleCodec(1.0, 720.0)));
    // The fade and finish-track flags are stored separately from the minutes, so each can change
    // without rewriting the others.
    all.put(SettingRow::sleepTimerFade,
            storedOnly("sleep-timer-fade", "settings.sleepTimer.fade", true, boolCodec()));
    all.put(SettingRow::sleepTimerFinishTrack,
            storedOnly("sleep-timer-finish-track", "settings.sleepTimer.finishTrack", false,
                       boolCodec()));
    // Mode "off" is the default, while preamp, clipping and fallback values stay stored
    // independently of the mode.
    all.put(SettingRow::replayGainMode,
            storedOnly("replaygain-mode", "settings.replayGain.mode", name("off"),
                       enumCodec(nameList(kReplayGainModeNames))));
    // The range is symmetric, unlike that of the fallback below: a value of 15 becomes 12 and -15
    // becomes -12.
    all.put(SettingRow::replayGainPreamp,
            storedOnly("replaygain-preamp", "settings.replayGain.preamp", 0.0,
                       doubleCodec(-12.0, 12.0)));
    all.put(SettingRow::replayGainPreventClipping,
            storedOnly("replaygain-prevent-clipping", "settings.replayGain.preventClipping", true,
                       boolCodec()));
    // The range reaches further down than up, so a value of 10 becomes 6 while -15 is kept as it
    // is.
    all.put(SettingRow::replayGainFallback,
            storedOnly("replaygain-fallback", "settings.replayGain.fallback", 0.0,
                       doubleCodec(-20.0, 6.0)));
    // Equaliser: kept although the desktop engine does not apply it.
    all.put(SettingRow::eqEnabled,
            storedOnly("eq-enabled", "settings.audio.eq.enabled", false, boolCodec()));
    // Accepts any text that is not empty and does not compare it with a list of presets, so code
    // that reads it must cope with a name it does not know. An empty text gives "flat".
    all.put(
        SettingRow::eqPreset,
        storedOnly("eq-preset", "settings.audio.eq.preset", name("flat"),
                   std::make_shared<StringCodec>([](const QString& s) { return !s.isEmpty(); })));
    // The default is encoded by the codec's own function, so it has the same text form as a stored
    // value. The parentheses matter: they make a vector of ten zeros, while braces would make one
    // of two elements, 10.0 and 0.0.
    all.put(SettingRow::eqBands,
            storedOnly("eq-bands", "settings.audio.eq.bands",
                       EqBandsCodec::encode(std::vector<double>(EqBandsCodec::kBands, 0.0)),
                       std::make_shared<EqBandsCodec>()));
    // The upper limit is 0.0, so this preamp can lower the level but not raise it: a value of 3
    // becomes 0.
    all.put(SettingRow::eqPreamp,
            storedOnly("eq-preamp", "settings.audio.eq.preamp", 0.0, doubleCodec(-12.0, 0.0)));
    all.put(SettingRow::eqAutoPreamp,
            storedOnly("eq-auto-preamp", "settings.audio.eq.autoPreamp", true, boolCodec()));
    all.put(SettingRow::eqModified,
            storedOnly("eq-modified", "settings.audio.eq.modified", false, boolCodec()));
    // A codec without a validator, so the text is not checked on its way in or out; whoever parses
    // the presets has to handle malformed content.
    all.put(SettingRow::eqUserPresets,
            storedOnly("eq-user-presets", "settings.audio.eq.userPresets", name("[]"),
                       std::make_shared<StringCodec>()));

    // take() needs an expiring table, hence the move; its assertion also checks that each row has
    // been defined by now.
    return std::move(all).take();
}

}  // namespace

// The local static is built on the first call, once even if several threads arrive together. Later
// calls return a view of the same vector, so it must not be used from code that buildAll() itself
// runs, which would re-enter the initialisation.
std::span<const SettingDef> allSettings() {
    static const std::vector<SettingDef> all = buildAll();
    return all;
}

// Constant-time access that relies on take() having kept the order of SettingRow. The row must be
// a real enumerator, because the index is not checked.
const SettingDef& setting(SettingRow row) {
    return allSettings()[static_cast<std::size_t>(row)];
}

// Compares the id, such as "transparency", and not the storage key. The search is linear and stops
// at the first match; RowTable detects a row defined twice but not an id used twice, so a new id
// must be chosen to be unique.
const SettingDef* findSetting(QStringView id) {
    for (const SettingDef& d : allSettings())
        if (d.id == id)
            return &d;
    // An unknown id is an expected outcome, so callers have to test the pointer before using it.
    return nullptr;
}

}  // namespace lumora::settings
