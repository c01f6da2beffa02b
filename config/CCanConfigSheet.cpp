/*
 * Builds the CAN tab sheet: both port pages are constructed up front, and only the first portCount
 * of them, capped at the array size, are added as tabs after the page header and tab look are set.
 */
#include "config/CCanConfigSheet.h"

#include "platform/widgets/ResourceLibrary.h"

namespace {

constexpr int kCaptionText = 130;
constexpr int kIconId = 128;
constexpr int kHeaderHeight = 40;
constexpr int kTabWidth = 200;

} // namespace

CCanConfigSheet::CCanConfigSheet(ResourceLibrary& resources, int portCount)
    : CBCGPPropertySheet(resources.LoadString(kCaptionText)), m_ports{CCanConfigInfoPage(resources),
                                                                      CCanConfigInfoPage(resources)} {
    EnablePageHeader(kHeaderHeight);
    SetLook(PropSheetLook_Tabs, kTabWidth);
    for (int i = 0; i < portCount && i < CanSettings::kMaxPorts; ++i)
        AddPage(&Port(i));
    SetIcon(resources.Icon(kIconId));
}
