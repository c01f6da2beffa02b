/*
 * Builds the software settings sheet: the caption, page header and tab look are set, then its only
 * page, the editor options page built on the shared options, is added.
 */
#include "config/CSoftwareConfigSheet.h"

#include "platform/widgets/ResourceLibrary.h"

namespace {
constexpr int kCaptionText = 130;
constexpr int kIconId = 128;
constexpr int kHeaderHeight = 40;
constexpr int kTabAreaWidth = 200;
} // namespace

CSoftwareConfigSheet::CSoftwareConfigSheet(ResourceLibrary& resources, CProgEditorOption& option)
    : CBCGPPropertySheet(resources.LoadString(kCaptionText)), m_editorOptionPage(resources, option) {
    EnablePageHeader(kHeaderHeight);
    SetLook(PropSheetLook_Tabs, kTabAreaWidth);
    AddPage(&m_editorOptionPage);
    SetIcon(resources.Icon(kIconId));
}
