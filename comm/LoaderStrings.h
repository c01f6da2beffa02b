/*
 * Names the resource ids of the loader's texts so that roads refer to them by meaning.
 * LoaderSession::Text turns an id into its text through PromptPort::LoadString.
 */
#pragma once

// The string ids of the loader's messages and status texts.
namespace LoaderStrings {

inline constexpr int kWrongPassword = 595;
inline constexpr int kUploadButton = 634;
inline constexpr int kUploadDone = 635;
inline constexpr int kUnknownModel = 636;
inline constexpr int kForceOtherModel = 637;
inline constexpr int kModuleCount = 638;
inline constexpr int kModuleType = 639;
inline constexpr int kSlaveResetFailed = 640;
inline constexpr int kUserProgram = 641;
inline constexpr int kConfiguration = 642;
inline constexpr int kProjectArchive = 643;
// SectionName fills this text's number with the module number 1 to 8 through Text(id, number).
inline constexpr int kModuleFirmware = 644;
inline constexpr int kUploadNotAllowed = 645;
inline constexpr int kOpenFailed = 726;
inline constexpr int kInfoFailed = 773;
inline constexpr int kModuleListFailed = 774;
inline constexpr int kBootRefused = 775;
// During a restart countdown the seconds left and "s" follow this text on the status line.
inline constexpr int kConnecting = 776;
// ReconnectAfterRestart shows this when none of its connect attempts succeeds.
inline constexpr int kNoLinkAfterRestart = 777;
inline constexpr int kRunRefused = 778;
inline constexpr int kStopRefused = 779;
inline constexpr int kErasing = 780;
inline constexpr int kEraseFailed = 781;
inline constexpr int kDownloading = 783;
inline constexpr int kUploading = 784;
inline constexpr int kWriteFailed = 786;
// Filled with the section name in its first "%s" through Text(id, value).
inline constexpr int kWriteDone = 787;
inline constexpr int kUploadSectionDone = 788;
inline constexpr int kUploadFailed = 789;
inline constexpr int kUserData = 790;
inline constexpr int kDriver0 = 791;
inline constexpr int kDriver1 = 792;
inline constexpr int kPlcRunning = 794;
inline constexpr int kDownloadDone = 795;
inline constexpr int kNoBootLoader = 796;
inline constexpr int kResetAfterUpdate = 797;
inline constexpr int kWrongModel = 798;
inline constexpr int kUpdateFailed = 800;
inline constexpr int kNoFlash = 801;
inline constexpr int kSectionNotWritten = 851;
inline constexpr int kNoFirmwareB = 852;
// Used as the caption of every LoaderSession::Box and of the connection-failure message.
inline constexpr int kProductName = 59394;

} // namespace LoaderStrings
