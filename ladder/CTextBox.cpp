#include "ladder/CTextBox.h"

#include "ladder/CModelCollection.h"
#include "ladder/LadderHost.h"
#include "platform/DeviceContext.h"

CTextBox::CTextBox() : m_font(CDC::DefaultGuiFont()) {}

const CVisualModel* CTextBox::GetModel() const {
    const LadderHost* host = GetLadderHost();
    return host ? &host->GetModelCollection().GetTextBoxModel() : nullptr;
}
