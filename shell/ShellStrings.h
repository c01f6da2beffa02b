#pragma once

// String ids of the main frame's own texts that stand in for the component pack's: toolbar customisation,
// tab groups and auto-hiding bars.
namespace ShellStrings {
inline constexpr int kLanguageChanged = 145;
inline constexpr int kSettingsNotWritten = 895;
inline constexpr int kAddOrRemoveButtons = 880;
inline constexpr int kResetToolbar = 881;
inline constexpr int kCustomizeTitle = 882;
inline constexpr int kToolbarsLabel = 883;
inline constexpr int kCommandsLabel = 884;
inline constexpr int kNewToolbar = 885;
inline constexpr int kDeleteToolbar = 886;
inline constexpr int kResetButton = 887;
inline constexpr int kAddToToolbar = 888;
inline constexpr int kRemoveFromToolbar = 889;
inline constexpr int kUserToolbarName = 890;
inline constexpr int kAutoHide = 891;
inline constexpr int kClose = 892;
inline constexpr int kUserImagesLabel = 893;
inline constexpr int kSetButtonImage = 894;
} // namespace ShellStrings
