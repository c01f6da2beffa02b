/*
 * Supplies a text box's fonts and preset placements, keeps its size, colours and parameter type in
 * its placement, and streams its other fields. Getters read through PlacedValue (own placement,
 * else preset, else class default); setters go through SetPlacedValue, which makes a placement
 * only when a value first differs from the one shown.
 */
#include "ladder/CTextBox.h"

#include "ladder/CModelCollection.h"
#include "ladder/LadderHost.h"
#include "platform/Archive.h"
#include "platform/DeviceContext.h"

IMPLEMENT_SERIAL_CLASS(CTextBox, CVisualEntity, 0)

CTextBox::CTextBox() = default;

// Never destroyed, as the stock font they follow, so that no copy outlives them.
const QFont& CTextBox::GetFont() const {
    static const QFont* const text = new QFont(CDC::DefaultGuiFont());
    static const QFont* const number = new QFont(CDC::FontOfCellHeight(QStringLiteral("Arial"), 15, 600));
    return m_fontKind == NetworkNumberFont ? *number : *text;
}

const CVisualEntity::Placement* CTextBox::DefaultPlacement() const {
    // Each preset is built once, on the first call from any box, and then shared by every box that
    // uses it.
    static const BoxPlacement title = [] {
        BoxPlacement placement;
        placement.layoutRect = CRect(0, 0, 400, 20);
        placement.width = 400;
        placement.height = 15;
        placement.backColor = 0xDEDEDE;
        placement.textColor = 0x8000;
        return placement;
    }();
    static const BoxPlacement comment = [] {
        // The comment keeps the title's height and colours and differs only in its width and its
        // layout rectangle, which starts where the title's ends.
        BoxPlacement placement = title;
        placement.layoutRect = CRect(0, 20, 400, 60);
        placement.width = 500;
        return placement;
    }();
    switch (m_preset) {
    case NetworkTitlePreset:
        return &title;
    case NetworkCommentPreset:
        return &comment;
    default:
        return nullptr;
    }
}

std::unique_ptr<CVisualEntity::Placement> CTextBox::NewPlacement() const {
    const auto* preset = static_cast<const BoxPlacement*>(DefaultPlacement());
    // Starting from a copy of the preset matters: a default-built block would make the first
    // SetLayoutRect switch the width, height and colours from the preset's values to 1, 1 and
    // white.
    return std::make_unique<BoxPlacement>(preset ? *preset : BoxPlacement());
}

bool CTextBox::HoldsSettings() const {
    const auto* preset = static_cast<const BoxPlacement*>(DefaultPlacement());
    // Example: a title box still 400 by 15 holds only layout data, so ReleaseLayout drops its
    // placement and it shows the shared preset again; after SetWidth(450) the placement stays.
    return CVisualEntity::HoldsSettings() || GetParaType() ||
           (preset && (GetWidth() != preset->width || GetHeight() != preset->height));
}

const CParaType* CTextBox::GetParaType() const {
    // PlacedValue returns a reference, so the fallback must be an object that outlives the call.
    static const std::shared_ptr<const CParaType> none;
    return PlacedValue(&BoxPlacement::paraType, none).get();
}

void CTextBox::SetParaType(std::shared_ptr<const CParaType> paraType) {
    SetPlacedValue(&BoxPlacement::paraType, std::move(paraType), {});
}

int CTextBox::GetWidth() const {
    return PlacedValue(&BoxPlacement::width, kDefaultSize);
}

void CTextBox::SetWidth(int width) {
    SetPlacedValue(&BoxPlacement::width, width, kDefaultSize);
}

int CTextBox::GetHeight() const {
    return PlacedValue(&BoxPlacement::height, kDefaultSize);
}

void CTextBox::SetHeight(int height) {
    SetPlacedValue(&BoxPlacement::height, height, kDefaultSize);
}

COLORREF CTextBox::GetBackColor() const {
    return PlacedValue(&BoxPlacement::backColor, kDefaultColor);
}

void CTextBox::SetBackColor(COLORREF color) {
    SetPlacedValue(&BoxPlacement::backColor, color, kDefaultColor);
}

COLORREF CTextBox::GetTextColor() const {
    return PlacedValue(&BoxPlacement::textColor, kDefaultColor);
}

void CTextBox::SetTextColor(COLORREF color) {
    SetPlacedValue(&BoxPlacement::textColor, color, kDefaultColor);
}

const CVisualModel* CTextBox::GetModel() const {
    const LadderHost* host = GetLadderHost();
    return host ? &host->GetModelCollection().GetTextBoxModel() : nullptr;
}

void CTextBox::Serialize(CArchive& ar) {
    // The base's part comes first, and loading reads the four fields in the order storing writes
    // them; size, colours, font kind and preset are not streamed.
    CVisualEntity::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteInt32(m_kind);
        ar.WriteString(m_text);
        ar.WriteUInt32(m_editStyle);
        ar.WriteInt32(m_positionCode);
    } else {
        m_kind = ar.ReadInt32();
        m_text = ar.ReadSharedString();
        m_editStyle = ar.ReadUInt32();
        m_positionCode = ar.ReadInt32();
    }
}
