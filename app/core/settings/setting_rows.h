#pragma once

#include "core/settings/setting_def.h"

#include <span>

namespace lumora::settings {

// Every declared setting, in registration order. The position is the row's place in
// allSettings(); code that reads or writes a setting names it here.
enum class SettingRow {
    themeMode,
    palette,
    appFont,
    bgTransparency,
    bgBlur,
    artworkStyle,
    playerMeter,
    bitPerfectBadge,
    spinArtwork,
    colorFromArtwork,
    displayNameMode,
    showAutoHanViet,
    locale,
    libraryFolders,
    libraryRescan,
    libraryScanProgress,
    libraryLastScanned,
    scanOnStartup,
    folderPlaylistToggle,
    gapless,
    rememberSession,
    audioOutput,
    audioExclusive,
    audioVolumeInfo,
    eqSoonWindows,
    dsdWindows,
    audioNotes,
    usbExclusive,
    usbDsdMode,
    eqEntry,
    replayGainEntry,
    aboutHeader,
    aboutLicenses,
    devTokens,
    devComponents,
    devUsb,
    devAaudio,
    devPlaybackLog,
    developerMode,
    sidebarWidth,
    sidebarCollapsed,
    rightPanelOpen,
    rightPanelMode,
    rightPanelWidth,
    listeningMode,
    libraryViewMode,
    librarySort,
    libraryFilter,
    lyricsShowTranslation,
    lyricsTextScale,
    lyricsKeepScreenOn,
    statsRangeKind,
    sleepTimerMinutes,
    sleepTimerFade,
    sleepTimerFinishTrack,
    replayGainMode,
    replayGainPreamp,
    replayGainPreventClipping,
    replayGainFallback,
    eqEnabled,
    eqPreset,
    eqBands,
    eqPreamp,
    eqAutoPreamp,
    eqModified,
    eqUserPresets,
};

inline constexpr int kSettingRowCount = static_cast<int>(SettingRow::eqUserPresets) + 1;

// The 66 definitions, built on first use and kept for the whole run.
std::span<const SettingDef> allSettings();

const SettingDef& setting(SettingRow row);

// The definition with that id, or nullptr.
const SettingDef* findSetting(QStringView id);

// Keys the output settings of the audio engine keep without a definition.
inline constexpr const char* kAudioDeviceIdKey = "settings.audio.deviceId";
inline constexpr const char* kAudioExclusiveKey = "settings.audio.exclusive";

}  // namespace lumora::settings
