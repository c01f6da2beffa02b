/*
 * Resource string ids for the project and content commands, passed to PromptPort::MessageBox
 * directly or first loaded through ResourceLibrary::LoadString.
 */
#pragma once

// String ids of the project, program and file commands.
namespace ProjectCommandStrings {
inline constexpr int kWrongPassword = 595;
inline constexpr int kSaveChanges = 596;
inline constexpr int kMainProgramNotDeleted = 597;
inline constexpr int kIlImportFailed = 604;
inline constexpr int kPmwImportFailed = 605;
inline constexpr int kDeleteUserInstQuestion = 607;
inline constexpr int kSystemTableNotRenamed = 608;
inline constexpr int kSystemTableNotDeleted = 609;
inline constexpr int kManualPath = 612;
inline constexpr int kWrongFileFormat = 613;
inline constexpr int kOpenFailed = 648;
inline constexpr int kNoFreeUserInstId = 764;
// Loaded and filled with arg() before showing: the native file path for kSaveFailed,
// kManualMissing and kLibraryUnreadable, and the size limit in units of 2^20 bytes for
// kListingTooLarge.
inline constexpr int kSaveFailed = 930;
inline constexpr int kManualMissing = 931;
inline constexpr int kLibraryUnreadable = 932;
inline constexpr int kBuildRunning = 933;
inline constexpr int kListingTooLarge = 934;
} // namespace ProjectCommandStrings
