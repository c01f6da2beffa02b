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

const CVisualModel* CTextBox::GetModel() const {
    const LadderHost* host = GetLadderHost();
    return host ? &host->GetModelCollection().GetTextBoxModel() : nullptr;
}

void CTextBox::Serialize(CArchive& ar) {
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
