#pragma once

// The QML types of lumora_ui, registered with the Lumora module of app.so. A type in a
// static library registers only through a declaration compiled into the module's own
// target. (Qt 6.4's qt_generate_foreign_qml_types writes these without the types'
// namespaces, which does not compile, hence the hand-written list.)

#include "ui/artwork/artwork_images.h"
#include "ui/artwork/artwork_palette.h"
#include "ui/artwork/artwork_stage_model.h"
#include "ui/artwork/blurred_artwork_image.h"
#include "ui/artwork/disc_face.h"
#include "ui/artwork/generated_artwork.h"
#include "ui/artwork/soft_shadow.h"
#include "ui/theme/text_styles.h"
#include "ui/theme/theme.h"

#include <QtQml/qqml.h>

struct LumoraThemeForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::Theme)
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
};

struct LumoraTextStylesForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::TextStyles)
    QML_NAMED_ELEMENT(TextStyles)
    QML_UNCREATABLE("Read from Theme.text and Theme.listText.")
};

struct LumoraTextStyleForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::TextStyle)
    QML_VALUE_TYPE(textStyle)
};

// The shared controls: the player's state and commands, text forms and rules, the
// controls' derived styles, their view models and painted items.

#include "ui/brand/brand_marks.h"
#include "ui/controls/accessible_node.h"
#include "ui/controls/control_rules.h"
#include "ui/controls/control_styles.h"
#include "ui/controls/focus_group.h"
#include "ui/controls/hover_tip.h"
#include "ui/controls/keyboard_focus.h"
#include "ui/controls/list_scroll_controller.h"
#include "ui/controls/marquee_scroller.h"
#include "ui/controls/menu_gesture_area.h"
#include "ui/controls/seek_bar_model.h"
#include "ui/controls/tabular_text.h"
#include "ui/controls/thin_slider_model.h"
#include "ui/controls/volume_model.h"
#include "ui/formats/audio_badges.h"
#include "ui/player/like_model.h"
#include "ui/player/now_playing_bars.h"
#include "ui/player/player_commands.h"
#include "ui/player/player_state_bridge.h"

struct LumoraPlayerStateForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::PlayerStateBridge)
    QML_NAMED_ELEMENT(PlayerState)
    QML_SINGLETON
};

struct LumoraPlayerForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::PlayerCommands)
    QML_NAMED_ELEMENT(Player)
    QML_SINGLETON
};

struct LumoraControlStylesForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::ControlStyles)
    QML_NAMED_ELEMENT(ControlStyles)
    QML_SINGLETON
};

struct LumoraControlRulesForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::ControlRules)
    QML_NAMED_ELEMENT(ControlRules)
    QML_SINGLETON
};

struct LumoraFormatForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::Formats)
    QML_NAMED_ELEMENT(Format)
    QML_SINGLETON
};

struct LumoraAudioFormatForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::AudioFormatValue)
    QML_VALUE_TYPE(audioFormat)
};

struct LumoraThinSliderModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::ThinSliderModel)
    QML_NAMED_ELEMENT(ThinSliderModel)
};

struct LumoraSeekBarModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::SeekBarModel)
    QML_NAMED_ELEMENT(SeekBarModel)
};

struct LumoraVolumeModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::VolumeModel)
    QML_NAMED_ELEMENT(VolumeModel)
};

struct LumoraLikeModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::LikeModel)
    QML_NAMED_ELEMENT(LikeModel)
};

struct LumoraHoverTipForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::HoverTip)
    QML_NAMED_ELEMENT(HoverTip)
};

struct LumoraMarqueeScrollerForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::MarqueeScroller)
    QML_NAMED_ELEMENT(MarqueeScroller)
};

struct LumoraKeyboardFocusForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::KeyboardFocus)
    QML_NAMED_ELEMENT(KeyboardFocus)
};

struct LumoraFocusGroupForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::FocusGroup)
    QML_NAMED_ELEMENT(FocusGroup)
    QML_UNCREATABLE("Attached only: FocusGroup.list, FocusGroup.entry …")
    QML_ATTACHED(lumora::ui::FocusGroupAttached)
};

struct LumoraAccessibleNodeForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::AccessibleNode)
    QML_NAMED_ELEMENT(AccessibleNode)
    QML_UNCREATABLE("Attached only: AccessibleNode.reportsDisabled")
    QML_ATTACHED(lumora::ui::AccessibleNodeAttached)
};

struct LumoraMenuGestureAreaForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::MenuGestureArea)
    QML_NAMED_ELEMENT(MenuGestureArea)
};

struct LumoraListScrollControllerForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::ListScrollController)
    QML_NAMED_ELEMENT(ListScrollController)
};

struct LumoraNowPlayingBarsForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::NowPlayingBars)
    QML_NAMED_ELEMENT(NowPlayingBars)
};

struct LumoraAppLogoPainterForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::AppLogoPainter)
    QML_NAMED_ELEMENT(AppLogoPainter)
};

struct LumoraLumIconForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::LumIcon)
    QML_NAMED_ELEMENT(LumIcon)
};

struct LumoraTabularTextForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::TabularText)
    QML_NAMED_ELEMENT(TabularText)
};

// The view state the shell and the player's views share: the right panel, listening
// mode, the current track, the library's entries, the layout's library view and the
// notices.

#include "ui/library/layout_prefs_view.h"
#include "ui/library/library_entries_model.h"
#include "ui/player/current_lyrics_or_null.h"
#include "ui/player/current_track_info.h"
#include "ui/player/listening_mode.h"
#include "ui/player/right_panel.h"
#include "ui/sheets/library_damage_notice.h"
#include "ui/sheets/notices.h"

struct LumoraRightPanelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::RightPanelControl)
    QML_NAMED_ELEMENT(RightPanelControl)
    QML_SINGLETON
};

struct LumoraRightPanelStateForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::RightPanelState)
    QML_NAMED_ELEMENT(RightPanelState)
};

struct LumoraListeningModeForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::ListeningModeControl)
    QML_NAMED_ELEMENT(ListeningMode)
    QML_SINGLETON
};

struct LumoraCurrentTrackForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::CurrentTrackView)
    QML_NAMED_ELEMENT(CurrentTrack)
    QML_SINGLETON
};

struct LumoraLibraryEntriesModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::LibraryEntriesModel)
    QML_NAMED_ELEMENT(LibraryEntriesModel)
};

struct LumoraLayoutPrefsForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::LayoutPrefsView)
    QML_NAMED_ELEMENT(LayoutPrefs)
    QML_SINGLETON
};

struct LumoraNoticesForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::Notices)
    QML_NAMED_ELEMENT(Notices)
    QML_SINGLETON
};

struct LumoraLibraryDamageNoticeForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::LibraryDamageNotice)
    QML_NAMED_ELEMENT(LibraryDamageNotice)
    QML_SINGLETON
};

struct LumoraArtworkSourcesForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::ArtworkSources)
    QML_NAMED_ELEMENT(ArtworkSources)
    QML_SINGLETON
};

struct LumoraGeneratedArtworkForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::GeneratedArtwork)
    QML_NAMED_ELEMENT(GeneratedArtwork)
};

struct LumoraArtworkColorForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::ArtworkColor)
    QML_NAMED_ELEMENT(ArtworkColor)
};

struct LumoraBlurredArtworkImageForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::BlurredArtworkImage)
    QML_NAMED_ELEMENT(BlurredArtworkImage)
};

struct LumoraSoftShadowForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::SoftShadow)
    QML_NAMED_ELEMENT(SoftShadow)
};

struct LumoraDiscFaceForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::DiscFace)
    QML_NAMED_ELEMENT(DiscFace)
};

struct LumoraArtworkStageModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::ArtworkStageModel)
    QML_NAMED_ELEMENT(ArtworkStageModel)
};

// The track lists, the name views, the track information, the track menu, the sheets and
// the dialogs host with the dialog models every screen shares.

#include "ui/context/app_context.h"
#include "ui/names/name_views.h"
#include "ui/sheets/confirm_dialog.h"
#include "ui/sheets/file_chooser.h"
#include "ui/sheets/file_dialog_request.h"
#include "ui/sheets/library_dialogs.h"
#include "ui/sheets/screen_host.h"
#include "ui/sheets/sheet_host.h"
#include "ui/sheets/sheet_models.h"
#include "ui/sheets/track_menu_model.h"
#include "ui/tracks/section_list_model.h"
#include "ui/tracks/track_info.h"
#include "ui/tracks/track_list_model.h"

struct LumoraTrackListModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::TrackListModel)
    QML_NAMED_ELEMENT(TrackListModel)
};

struct LumoraSectionListModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::SectionListModel)
    QML_NAMED_ELEMENT(SectionListModel)
};

struct LumoraNameViewModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::NameViewModel)
    QML_ANONYMOUS
};

struct LumoraTrackNameLinesModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::TrackNameLinesModel)
    QML_NAMED_ELEMENT(TrackNameLinesModel)
};

struct LumoraEntityNameModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::EntityNameModel)
    QML_NAMED_ELEMENT(EntityNameModel)
};

struct LumoraArtistNamesModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::ArtistNamesModel)
    QML_NAMED_ELEMENT(ArtistNamesModel)
};

struct LumoraNameDetailModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::NameDetailModel)
    QML_NAMED_ELEMENT(NameDetailModel)
};

struct LumoraTrackInfoModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::TrackInfoModel)
    QML_NAMED_ELEMENT(TrackInfoModel)
};

struct LumoraTrackMenuModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::TrackMenuModel)
    QML_NAMED_ELEMENT(TrackMenuModel)
};

struct LumoraActionSheetModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::ActionSheetModel)
    QML_NAMED_ELEMENT(ActionSheetModel)
    QML_UNCREATABLE("Filled by the C++ that opens the sheet.")
};

struct LumoraChoiceSheetModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::ChoiceSheetModel)
    QML_NAMED_ELEMENT(ChoiceSheetModel)
    QML_UNCREATABLE("Filled by the C++ that opens the sheet.")
};

struct LumoraSheetHeaderForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::SheetHeader)
    QML_VALUE_TYPE(sheetHeader)
};

struct LumoraCurrentLyricsOrNullForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::CurrentLyricsOrNull)
    QML_NAMED_ELEMENT(CurrentLyricsOrNull)
    QML_SINGLETON
};

struct LumoraScreenEntryForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::ScreenEntry)
    QML_NAMED_ELEMENT(ScreenEntry)
    QML_UNCREATABLE("Made by the screen host when a screen opens.")
};

struct LumoraScreensForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::ScreenHost)
    QML_NAMED_ELEMENT(Screens)
    QML_SINGLETON
};

struct LumoraSheetActionForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::SheetAction)
    QML_NAMED_ELEMENT(SheetAction)
    QML_UNCREATABLE("Handed to sheets by the sheet host")
};

struct LumoraSheetsForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::SheetHost)
    QML_NAMED_ELEMENT(Sheets)
    QML_SINGLETON
};

struct LumoraLibraryDialogsForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::LibraryDialogs)
    QML_NAMED_ELEMENT(LibraryDialogs)
    QML_SINGLETON

public:
    static lumora::ui::LibraryDialogs* create(QQmlEngine* engine, QJSEngine*) {
        return lumora::ui::AppContext::singleton<lumora::ui::LibraryDialogs>(engine,
                                                                             "LibraryDialogs");
    }
};

struct LumoraDialogModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::DialogModel)
    QML_NAMED_ELEMENT(DialogModel)
    QML_UNCREATABLE("Made by the flows")
};

struct LumoraActionMenuForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::ActionMenu)
    QML_NAMED_ELEMENT(ActionMenuModel)
    QML_UNCREATABLE("Made by the flows")
};

struct LumoraConfirmDialogForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::ConfirmDialog)
    QML_NAMED_ELEMENT(ConfirmDialogModel)
    QML_UNCREATABLE("Made by the flows")
};

struct LumoraFileDialogRequestForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::FileDialogRequest)
    QML_NAMED_ELEMENT(FileDialogRequest)
    QML_UNCREATABLE("Made by the flows")
};

struct LumoraFileChooserForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::FileChooser)
    QML_NAMED_ELEMENT(FileChooser)
    QML_UNCREATABLE("Made by its FileDialogRequest")
};
