/*
 * Builds a network with its title and comment preset and all three parts parented to it; the
 * collapse handle, number label and reference anchor are made only on first request.
 * SetNeedsLayout passes layout marks up to the holding unit. ReleaseLayout drops the parts' layout
 * and those lazily made pieces without marking the unit. Storing turns a refused diagram into an
 * error that names the network.
 */
#include "ladder/CNetwork.h"

#include "ladder/CLogicProg.h"
#include "ladder/CModelCollection.h"
#include "ladder/LadderHost.h"
#include "ladder/NetworkClipboard.h"
#include "ladder/NetworkSequence.h"
#include "ladder/UnitStringIds.h"
#include "platform/Archive.h"
#include "platform/PromptPort.h"

IMPLEMENT_SERIAL_CLASS(CNetwork, CVisualEntity, 0)

const CVisualModel* CNetwork::GetModel() const {
    const LadderHost* host = GetLadderHost();
    return host ? &host->GetModelCollection().GetNetworkModel() : nullptr;
}

namespace {

void InitTextBox(CTextBox& box, int kind, int textId, CTextBox::Preset preset, quint32 style) {
    box.SetKind(kind);
    box.SetText(PromptPort::LoadString(textId));
    box.SetPreset(preset);
    box.SetEditStyle(style);
}

} // namespace

CNetwork::CNetwork() {
    InitTextBox(m_comment, CTextBox::NetworkComment, UnitStringId::NetworkComment, CTextBox::NetworkCommentPreset,
                kCommentEditStyle);
    InitTextBox(m_title, CTextBox::NetworkTitle, UnitStringId::NetworkTitle, CTextBox::NetworkTitlePreset,
                kTitleEditStyle);
    m_comment.SetParent(this);
    m_title.SetParent(this);
    m_diagram.SetParent(this);
}

CNetworkControl& CNetwork::GetControl() {
    if (!m_control) {
        m_control = std::make_unique<CNetworkControl>();
        m_control->SetParent(this);
    }
    return *m_control;
}

std::shared_ptr<CNetwork* const> CNetwork::Anchor() {
    // Made once; every call returns the same shared pointer.
    if (!m_anchor)
        m_anchor = std::make_shared<CNetwork* const>(this);
    return m_anchor;
}

bool CNetwork::IsExpanded() const {
    return !m_control || m_control->IsExpanded();
}

void CNetwork::ReleaseLayout() {
    // The network keeps its own place, where the unit last put it.
    CVisualEntity::SetNeedsLayout(true); // not a mark: the unit lays it out when it needs it
    m_title.ReleaseLayout();
    m_comment.ReleaseLayout();
    m_diagram.ReleaseLayout();
    // Only an expanded, unselected, inactive handle is dropped. IsExpanded treats a missing handle
    // as expanded, so the state is unchanged.
    if (m_control && m_control->IsExpanded() && m_control->GetSelectState() == NotSelected &&
        GetActiveChild() != m_control.get())
        m_control.reset();
    m_numberLabel.reset();
}

CTextBox& CNetwork::GetNumberLabel() {
    if (!m_numberLabel) {
        m_numberLabel = std::make_unique<CTextBox>();
        m_numberLabel->SetWidth(100);
        m_numberLabel->SetHeight(15);
        m_numberLabel->SetFontKind(CTextBox::NetworkNumberFont);
    }
    return *m_numberLabel;
}

void CNetwork::Serialize(CArchive& ar) {
    CVisualEntity::Serialize(ar);
    m_title.Serialize(ar);
    m_comment.Serialize(ar);
    // Runs after reading too, so stored edit styles are overwritten.
    ResetEditStyles();
    // When loading, diagram errors pass through unchanged.
    if (!ar.IsStoring()) {
        m_diagram.Serialize(ar);
        return;
    }
    try {
        m_diagram.Serialize(ar);
    } catch (const CArchiveException& error) {
        // For a refusal, NameRefusal throws the replacement; for any other cause it returns and
        // the original is rethrown.
        NameRefusal(error);
        throw;
    }
}

void CNetwork::NameRefusal(const CArchiveException& error) const {
    if (error.GetCause() != CArchiveException::Cause::Refused)
        return;
    // Whoever stores the network (a save, a copy, an undo record) shows which one it is.
    const auto* unit = dynamic_cast<const CLogicProg*>(GetParent());
    const QString text = PromptPort::LoadString(UnitStringId::DamagedNetwork);
    throw CArchiveException(
        CArchiveException::Cause::Refused,
        unit ? text.arg(unit->GetName(), unit->GetAddressLabel(), QString::number(unit->GetNetworkNumber(this)))
             : text.arg(QString(), QString(), QString::number(GetNumber())));
}

int CNetwork::GetNumber() const {
    return int(NetworkSequence::IndexInHolder(*this) + 1);
}

bool CNetwork::VisitOperandTexts(const OperandTextVisit& visit) {
    bool changed = false;
    for (CLadderNode* node : m_diagram.GetNodes()) {
        int index = 0;
        for (CTextBox* operand : node->GetOperands()) {
            QString text = operand->GetText();
            // `index` counts each node's operands from 0, even for those the visit leaves
            // unchanged.
            if (!visit(node->GetNodeTypeId(), index++, text))
                continue;
            operand->SetText(text);
            operand->SetNeedsLayout(true);
            changed = true;
        }
    }
    if (changed)
        SetNeedsLayout(true);
    return changed;
}

void CNetwork::SetNeedsLayout(bool needsLayout) {
    CVisualEntity::SetNeedsLayout(needsLayout);
    // Clearing the flag does not notify the unit.
    if (!needsLayout)
        return;
    if (auto* unit = dynamic_cast<CLogicProg*>(GetParent()))
        unit->NetworkNeedsLayout(*this);
}

void CNetwork::SetScale(double x, double y) {
    m_diagram.SetScale(x, y);
}

bool CNetwork::SelectInRect(CRect rect) {
    // Shifted into the network's coordinates: a network whose display rectangle starts at (0, 400)
    // turns a rectangle at (10, 420) into one at (10, 20). The diagram then becomes active and
    // selected, whatever it met.
    rect.OffsetRect(-GetDisplayRect().left, -GetDisplayRect().top);
    m_diagram.SelectInRect(rect);
    SetActiveChild(&m_diagram);
    m_diagram.Select();
    return true;
}

void CNetwork::ResetEditStyles() {
    m_comment.SetEditStyle(kCommentEditStyle);
    m_title.SetEditStyle(kTitleEditStyle);
}

bool CNetwork::CopyToClipboard() {
    NetworkClipboard::WriteNetwork(*this);
    return true;
}

std::unique_ptr<CNetwork> CNetwork::PasteFromClipboard() {
    return NetworkClipboard::ReadNetwork();
}
