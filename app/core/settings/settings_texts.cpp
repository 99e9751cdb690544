#include "core/settings/settings_texts.h"

#include <unordered_map>

namespace lumora::settings {

namespace {

struct Entry {
    const char* id;
    const char* en;
    const char* vi;  // nullptr: the English text serves both languages
};

// clang-format off
constexpr Entry kTexts[] = {
    // Groups of the settings list.
    {"group.personalization", "Personalization", "Cá nhân hoá"},
    {"group.music", "Music", "Nhạc"},
    {"group.other", "Other", "Khác"},
    // Pages.
    {"page.appearance", "Appearance", "Giao diện"},
    {"page.names", "Name display", "Hiển thị tên"},
    {"page.language", "Language", "Ngôn ngữ"},
    {"page.library", "Music library", "Thư viện nhạc"},
    {"page.playback", "Playback", "Phát nhạc"},
    {"page.audio", "Audio & quality", "Âm thanh & chất lượng"},
    {"page.about", "About", "Giới thiệu"},
    {"page.experimental", "Experimental", "Thử nghiệm"},
    {"page.library.empty", "No music folders yet.", "Chưa có thư mục nhạc."},
    // Sections.
    {"section.colors", "Colors", "Màu sắc"},
    {"section.player", "Player", "Trình phát"},
    {"section.audio_output", "Output device", "Thiết bị đầu ra"},
    {"section.audio_usb", "USB exclusive", "USB độc quyền"},
    {"section.audio_eq", "Audio processing", "Xử lý âm thanh"},
    {"section.audio_dsd", "DSD", nullptr},
    {"section.dev_tools", "Developer tools", "Công cụ phát triển"},
    // Page summaries.
    {"summary.folders.none", "No folders", "Chưa có thư mục"},
    {"summary.folders.one", "1 folder", nullptr},
    {"summary.folders.many", " folders", " thư mục"},
    {"summary.output.auto", "Automatic (system default)", "Tự động (mặc định của hệ thống)"},
    {"summary.output.exclusive", "Exclusive", "Độc quyền"},
    {"summary.version", "Version ", "Phiên bản "},
    {"summary.gapless", "Gapless", nullptr},
    {"summary.session", "Remember session", "Nhớ phiên nghe"},
    // Rows: titles, subtitles and search keywords.
    {"row.mode.title", "Mode", "Chế độ"},
    {"row.mode.keywords", "theme dark light system dark mode giao dien", nullptr},
    {"row.palette.title", "Color palette", "Bảng màu"},
    {"row.palette.keywords", "color colour accent bang mau", nullptr},
    {"row.font.title", "Font", "Font chữ"},
    {"row.font.subtitle",
     "The brand font looks the same on every device; the system font follows your phone or "
     "computer.",
     "Font thương hiệu giống nhau trên mọi thiết bị; font hệ thống theo điện thoại hoặc máy "
     "tính của bạn."},
    {"row.font.keywords", "typeface text be vietnam pro phong chu", nullptr},
    {"row.transparency.title", "Background transparency", "Độ trong suốt của nền"},
    {"row.transparency.subtitle", "Shows your desktop through frosted glass.",
     "Hiển thị màn hình nền của bạn qua lớp kính mờ."},
    {"row.transparency.keywords", "opacity glass trong suot", nullptr},
    {"row.transparency.off", "Off", "Tắt"},
    {"row.blur.title", "Blur background", "Làm mờ nền"},
    {"row.blur.subtitle", "Needs background transparency above 0%.",
     "Cần độ trong suốt nền lớn hơn 0%."},
    {"row.blur.keywords", "frosted lam mo", nullptr},
    {"row.cover.title", "Cover style", "Kiểu ảnh bìa"},
    {"row.cover.keywords", "artwork album art vinyl cd square anh bia dia than", nullptr},
    {"row.meters.title", "Audio meters", "Đồng hồ âm thanh"},
    {"row.meters.subtitle", "Shown in the cover area; tap the cover to switch.",
     "Hiện ở khu ảnh bìa; chạm vào ảnh bìa để đổi nhanh."},
    {"row.meters.keywords", "vu spectrum meter peak pho dong ho am thanh kim", nullptr},
    {"row.bit-perfect-badge.title", "Bit-perfect badge", "Nhãn Bit-perfect"},
    {"row.bit-perfect-badge.subtitle",
     "Where the bit-perfect / resampled badge appears in the player.",
     "Nơi hiện nhãn Bit-perfect / chuyển đổi trên trình phát."},
    {"row.bit-perfect-badge.keywords", "bit-perfect badge resample nhan the tin hieu", nullptr},
    {"row.spin.title", "Spin animation", "Hiệu ứng quay"},
    {"row.spin.subtitle", "Vinyl and CD spin while playing.", "Đĩa than / CD quay khi đang phát."},
    {"row.spin.keywords", "rotate animation quay", nullptr},
    {"row.color-from-artwork.title", "Color from artwork", "Màu nền theo ảnh bìa"},
    {"row.color-from-artwork.subtitle",
     "The player and mini player take the color of the current track.",
     "Trình phát và mini player đổi màu theo bài."},
    {"row.color-from-artwork.keywords", "dynamic background mau nen", nullptr},
    {"row.name-mode.title", "List display style", "Kiểu hiển thị danh sách"},
    {"row.name-mode.keywords", "name title original alternative ten hien thi", nullptr},
    {"row.han-viet.title", "Auto Hán Việt", "Hán Việt tự động"},
    {"row.han-viet.subtitle", "Show it when a name has no alternative name.",
     "Hiện khi tên chưa có tên thay thế."},
    {"row.han-viet.keywords", "han viet chinese pinyin", nullptr},
    {"row.language.keywords", "english vietnamese tieng viet ngon ngu", nullptr},
    {"row.folders.title", "Add music folder", "Thêm thư mục nhạc"},
    {"row.folders.keywords", "music folder directory thu muc nhac", nullptr},
    {"row.rescan.title", "Rescan", "Quét lại"},
    {"row.rescan.keywords", "scan refresh update quet lai", nullptr},
    {"row.scan-on-startup.title", "Scan for changes on startup", "Quét thay đổi khi mở ứng dụng"},
    {"row.scan-on-startup.subtitle",
     "Checks for added, changed and removed files when the app opens.",
     "Kiểm tra file được thêm, sửa hoặc xoá mỗi khi mở ứng dụng."},
    {"row.scan-on-startup.keywords", "scan startup auto quet khi mo", nullptr},
    {"row.gapless.title", "Gapless playback", "Phát liền mạch (gapless)"},
    {"row.gapless.subtitle", "Tracks flow into each other without a pause. Always on.",
     "Các bài nối nhau không ngắt quãng. Luôn bật."},
    {"row.gapless.keywords", "crossfade seamless lien mach", nullptr},
    {"row.session.title", "Remember listening session", "Nhớ phiên nghe"},
    {"row.session.subtitle", "Restores the queue and position when you reopen the app. Always on.",
     "Khôi phục hàng chờ và vị trí khi mở lại ứng dụng. Luôn bật."},
    {"row.session.keywords", "resume queue restore hang cho phien nghe", nullptr},
    {"row.output.keywords", "speaker dac headphones sound thiet bi am thanh", nullptr},
    // The exclusive mode here is ALSA's, not the Windows one the original text names.
    {"row.exclusive.title", "Exclusive mode (ALSA)", "Chế độ độc quyền (ALSA)"},
    {"row.exclusive.keywords", "wasapi alsa bit-perfect bitperfect windows linux", nullptr},
    {"row.volume-info.title", "Volume", "Âm lượng"},
    {"row.eq-soon.title", "Equalizer (EQ)", "Bộ chỉnh âm (EQ)"},
    {"row.dsd-windows.title", "DSD playback mode", "Cách phát DSD"},
    {"row.audio-notes.title",
     "Bit-perfect output is reported in the player when the signal path is unchanged.",
     "Trình phát báo bit-perfect khi tín hiệu không bị biến đổi."},
    {"row.usb-exclusive.title", "USB exclusive (bit-perfect)", "USB độc quyền (bit-perfect)"},
    {"row.usb-exclusive.subtitle",
     "The app drives the DAC directly: plays at the original sample rate, even 44.1 kHz, "
     "without the Android mixer. While on, other apps' audio does not play through this DAC.",
     "Ứng dụng điều khiển DAC trực tiếp: phát đúng tần số gốc, kể cả 44.1 kHz, không qua bộ "
     "trộn Android. Khi bật, âm thanh của ứng dụng khác không phát ra DAC này."},
    {"row.usb-dsd-mode.title", "DSD playback mode", "Cách phát DSD"},
    {"row.eq-entry.title", "Equalizer (EQ)", "Bộ chỉnh âm (EQ)"},
    {"row.eq-entry.keywords", "equalizer eq bass treble preset bo chinh am", nullptr},
    {"row.replaygain-entry.title", "ReplayGain", nullptr},
    {"row.replaygain-entry.keywords", "replaygain replay gain loudness volume normalize am luong",
     nullptr},
    {"row.licenses.title", "Third-party licenses", "Giấy phép bên thứ ba"},
    {"row.licenses.keywords", "open source legal version copyright gioi thieu", nullptr},
    {"row.developer-mode.title", "Developer mode", "Chế độ nhà phát triển"},
    {"developer-mode.on", "Developer mode on", "Đã bật chế độ nhà phát triển"},
    // Option labels.
    {"label.theme.system", "System", "Theo hệ thống"},
    {"label.theme.light", "Light", "Sáng"},
    {"label.theme.dark", "Dark", "Tối"},
    {"label.font.brand", "Be Vietnam Pro", nullptr},
    {"label.font.system", "System font", "Font hệ thống"},
    {"label.cover.square", "Square", "Vuông"},
    {"label.cover.vinyl", "Vinyl", "Đĩa than"},
    {"label.cover.cd", "CD", nullptr},
    {"label.meter.off", "Off", "Tắt"},
    {"label.meter.spectrum", "Spectrum", "Thanh phổ"},
    {"label.meter.vu", "VU meters", "VU kim"},
    {"label.meter.peak", "Peak meter", "Đồng hồ đỉnh"},
    {"label.badge.card", "Signal card", "Thẻ tín hiệu"},
    {"label.badge.artwork", "Under artwork", "Dưới ảnh bìa"},
    {"label.badge.both", "Both", "Cả hai"},
    {"label.name.originalFirst", "Original first, then alternative",
     "Tên gốc trước, nối tên thay thế"},
    {"label.name.altFirst", "Alternative first", "Tên thay thế trước"},
    {"label.name.altOnly", "Alternative name only", "Chỉ tên thay thế"},
    {"label.language.en", "English", nullptr},
    {"label.language.vi", "Tiếng Việt", nullptr},
    {"label.language.system", "System default", "Theo hệ thống"},
};
// clang-format on

class BuiltinTexts final : public TextCatalog {
public:
    BuiltinTexts() {
        for (const Entry& e : kTexts)
            byId_.emplace(e.id, &e);
    }

    QString lookup(std::string_view id, QStringView languageCode) const override {
        const auto it = byId_.find(id);
        if (it == byId_.end())
            return {};
        const Entry& e = *it->second;
        if (languageCode == u"vi" && e.vi)
            return QString::fromUtf8(e.vi);
        return QString::fromUtf8(e.en);
    }

private:
    std::unordered_map<std::string_view, const Entry*> byId_;
};

}  // namespace

const TextCatalog& builtinSettingsTexts() noexcept {
    static const BuiltinTexts texts;
    return texts;
}

QString Localizer::text(std::string_view id) const {
    QString t = catalog_->lookup(id, language_);
    if (t.isEmpty() && language_ != QLatin1String("en"))
        t = catalog_->lookup(id, u"en");
    if (t.isEmpty())
        t = QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size()));
    return t;
}

QString Localizer::text(LocalizedText t) const {
    if (t.isEmpty())
        return {};
    if (t.literal)
        return QString::fromUtf8(t.id);
    return text(std::string_view(t.id));
}

}  // namespace lumora::settings
