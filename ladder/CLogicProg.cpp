/*
 * Holds one ladder program unit: a title text box and an owned list of networks, stored and loaded
 * through the archive with later fields gated on the format version. Edits add and remove networks
 * through InsertNetworkAt and TakeNetworkAt, which keep m_laidOut's offset and generation
 * bookkeeping in step. TakeNetworkAt also drops the active child, selections and find result that
 * point at the removed network. Insert and paste record undoable commands, and RecordCommand
 * clears redo and marks the project modified. PlaceNetwork moves a network to its laid-out offset
 * and keeps its number label current.
 */
#include "ladder/CLogicProg.h"

#include "ladder/CCmdChangeLogicProg.h"
#include "ladder/CCmdInsertNetwork.h"
#include "ladder/CModelCollection.h"
#include "ladder/LadderHost.h"
#include "ladder/NetworkClipboard.h"
#include "ladder/OpenTextEdit.h"
#include "ladder/UnitStringIds.h"
#include "platform/Archive.h"
#include "platform/PromptPort.h"
#include "platform/ReportException.h"
#include "project/ArchiveDocument.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

#include <algorithm>

IMPLEMENT_SERIAL_CLASS(CLogicProg, CVisualEntity, 0)

const CVisualModel* CLogicProg::GetModel() const {
    // Null when no ladder host is installed.
    const LadderHost* host = GetLadderHost();
    return host ? &host->GetModelCollection().GetLogicProgModel() : nullptr;
}

namespace {

// Format versions that added fields to the unit stream.
constexpr int kIntDataVersion = 5;
constexpr int kPasswordVersion = 7;

void MarkProjectModified() {
    if (CProjectManager* document = GetProjectManager())
        document->SetModified();
}

} // namespace

// The title box gets a fixed size and is parented to this unit; AdoptChildren sets the parent
// again after loading.
CLogicProg::CLogicProg() : PasswordLock(Known::AfterCheck) {
    m_title.SetKind(CTextBox::UnitTitle);
    m_title.SetEditStyle(kTitleEditStyle);
    m_title.SetWidth(520);
    m_title.SetHeight(15);
    m_title.SetBackColor(0xDEDEDE);
    m_title.SetTextColor(0x8000);
    m_title.SetParent(this);
}

// Uses the archive's own format version, so older streams are read without the fields added later.
void CLogicProg::Serialize(CArchive& ar) {
    Serialize(ar, ArchiveFormatVersion(ar));
}

// Storing and loading follow one order: base, name, address label and 16-bit type, then m_intData
// from version 5 and the lock from version 7, then the title and the networks. On loading a
// version 4 stream, both gated fields keep their current values.
void CLogicProg::Serialize(CArchive& ar, int formatVersion) {
    CVisualEntity::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_name << m_addressLabel;
        ar.WriteUInt16(quint16(m_type));
        if (formatVersion >= kIntDataVersion)
            ar.WriteInt32(m_intData);
        if (formatVersion >= kPasswordVersion)
            StoreLock(ar);
    } else {
        ar >> m_name >> m_addressLabel;
        m_type = ar.ReadUInt16();
        if (formatVersion >= kIntDataVersion)
            m_intData = ar.ReadInt32();
        if (formatVersion >= kPasswordVersion)
            LoadLock(ar);
    }
    m_title.Serialize(ar);
    if (ar.IsLoading()) {
        // The networks read join any held: the unit is sized anew, and the held ones lay out again.
        for (CNetwork* network : m_laidOut.Held())
            network->ReleaseLayout();
        m_laidOut.Reset();
    }
    m_networks.Serialize(ar);
    // After loading, the title and every network are parented to this unit again.
    if (ar.IsLoading())
        AdoptChildren();
}

void CLogicProg::AdoptChildren() {
    m_title.SetParent(this);
    for (CNetwork* network : m_networks)
        network->SetParent(this);
}

// Each new network starts with an initial empty rung.
std::unique_ptr<CNetwork> CLogicProg::MakeNetwork() {
    auto network = std::make_unique<CNetwork>();
    network->GetDiagram().InitEmptyRung();
    return network;
}

// Only a unit with no networks is initialised, getting the default title and four new networks; a
// unit with networks is left as it is.
void CLogicProg::InitNew() {
    if (!m_networks.IsEmpty())
        return;
    m_title.SetText(PromptPort::LoadString(UnitStringId::ProgramTitle));
    for (int i = 0; i < 4; ++i)
        AddNetwork();
}

CNetwork* CLogicProg::AddNetwork() {
    return InsertNetworkAt(m_networks.GetCount(), MakeNetwork());
}

// Inserts a new network at the given network's position, or at the top when its number is below 1,
// and records an undo command. If snapshotting throws, the network is taken out again and the
// error is reported.
bool CLogicProg::InsertNetwork(CNetwork* before) {
    const qsizetype index = std::max(GetNetworkNumber(before) - 1, 0);
    CNetwork* inserted = InsertNetworkAt(index, MakeNetwork());
    auto command = std::make_unique<CCmdInsertNetwork>();
    try {
        command->StoreNetworkSnapshot(*this, *inserted);
    } catch (const std::exception& error) {
        TakeNetworkAt(index);
        ReportException(error);
        return false;
    }
    RecordCommand(std::move(command));
    return true;
}

// The last remaining network is never deleted. Before removal the next network, or the previous
// one when the last is deleted, becomes active and selected; of networks 1..3, deleting 3 selects
// 2.
bool CLogicProg::DeleteNetwork(CNetwork* network) {
    if (!network)
        return false;
    if (m_networks.GetCount() == 1) {
        PromptPort::MessageBox(UnitStringId::LastNetworkKept, MB_OK);
        return false;
    }
    SetActiveChild(nullptr);
    const qsizetype index = GetNetworkNumber(network) - 1;
    if (index < 0)
        return false;
    CNetwork* successor = index + 1 < m_networks.GetCount() ? GetNetworkAt(index + 1) : GetNetworkAt(index - 1);
    SetActiveChild(successor);
    successor->Select();
    TakeNetworkAt(index);
    // It moved up into the deleted one's place, and stays where the next edit may look.
    PlaceNetwork(m_networks.IndexOf(successor));
    return true;
}

// Copies the multi-selected networks to the clipboard.
bool CLogicProg::CopyNetworks() {
    NetworkClipboard::WriteNetworkList(m_selected);
    return true;
}

// Pasted networks go in order at the active network's place and push it down; when the active
// network is not found they go at the end. An unreadable clipboard returns false, while no active
// network or an empty list returns true without change.
bool CLogicProg::PasteNetworks() {
    std::optional<CObjectList<CNetwork>> pasted = NetworkClipboard::ReadNetworkList();
    if (!pasted)
        return false;
    CVisualEntity* active = GetActiveChild();
    if (!active || !active->IsKindOf<CNetwork>() || pasted->IsEmpty())
        return true;
    qsizetype index = GetNetworkNumber(static_cast<CNetwork*>(active)) - 1;
    if (index < 0)
        index = m_networks.GetCount();
    QList<CNetwork*> inserted;
    while (!pasted->IsEmpty()) {
        std::unique_ptr<CNetwork> network = pasted->TakeAt(pasted->begin());
        // Each pasted network is marked so it is laid out in its new place.
        network->SetNeedsLayout(true);
        inserted.append(InsertNetworkAt(index + inserted.size(), std::move(network)));
    }
    auto command = std::make_unique<CCmdChangeLogicProg>(PromptPort::LoadString(UnitStringId::PasteNetworks),
                                                         CCmdChangeLogicProg::Paste);
    try {
        command->StoreNetworkList(*this, inserted);
    } catch (const std::exception& error) {
        // The inserted networks sit together from index onward, so taking at index inserted.size()
        // times removes exactly them.
        for (qsizetype i = 0; i < inserted.size(); ++i)
            TakeNetworkAt(index);
        ReportException(error);
        return false;
    }
    RecordCommand(std::move(command));
    return true;
}

// Every network is marked for layout, whether or not it had nodes of that type.
void CLogicProg::RefreshNodesOfType(int nodeTypeId) {
    for (CNetwork* network : m_networks) {
        network->GetDiagram().RefreshNodesOfType(nodeTypeId);
        network->SetNeedsLayout(true);
    }
}

// Only networks that lost nodes are marked for layout; returns whether any did.
bool CLogicProg::RemoveNodesOfType(int nodeTypeId) {
    bool removed = false;
    for (CNetwork* network : m_networks) {
        if (network->GetDiagram().RemoveNodesOfType(nodeTypeId) > 0) {
            network->SetNeedsLayout(true);
            removed = true;
        }
    }
    return removed;
}

void CLogicProg::SetScale(double x, double y) {
    for (CNetwork* network : m_networks)
        network->SetScale(x, y);
}

// Visits laid-out networks from the one at rect.top until one starts at or below rect.bottom,
// collecting those that overlap and are not yet multi-selected. More than one selected network
// forms a multi-selection with no active child. A single one becomes the active network and passes
// the rect on to select its elements.
bool CLogicProg::SelectInRect(CRect rect) {
    QList<CNetwork*> hits;
    // When the unit is not sized, the loop visits nothing.
    const qsizetype sized = m_laidOut.IsSized() ? m_networks.GetCount() : 0;
    for (qsizetype i = m_networks.IndexAtOffset(m_laidOut.OffsetAt(rect.top)); i < sized; ++i) {
        CNetwork* network = PlaceNetwork(i);
        if (network->GetLayoutRect().top >= rect.bottom)
            break;
        CRect common;
        if (common.IntersectRect(network->GetLayoutRect(), rect) && network->GetSelectState() != MultiSelected)
            hits.append(network);
    }
    if (m_selected.size() + hits.size() > 1)
        SetActiveChild(nullptr);
    for (CNetwork* network : hits) {
        m_selected.append(network);
        network->SetSelectState(MultiSelected);
    }
    if (m_selected.isEmpty())
        return false;
    if (m_selected.size() > 1)
        return true;
    // A lone hit leaves m_selected and becomes the active child. If it then holds an element
    // multi-selection, it is remembered for ClearMultiSelection.
    CNetwork* network = m_selected.takeFirst();
    SetActiveChild(network);
    network->Select();
    network->SelectInRect(rect);
    if (network->GetDiagram().HasMultiSelection() && !m_elementSelections.contains(network))
        m_elementSelections.append(network);
    return true;
}

// Unselects the multi-selected networks and the multi-selected nodes of every remembered network,
// then unselects the active child unless it is the title.
void CLogicProg::ClearMultiSelection() {
    for (CNetwork* network : std::as_const(m_selected))
        network->SetSelectState(NotSelected);
    m_selected.clear();
    for (CNetwork* network : std::as_const(m_elementSelections)) {
        CLadderDiagram& diagram = network->GetDiagram();
        for (CLadderNode* node : diagram.GetNodes())
            if (node->GetSelectState() == MultiSelected)
                node->SetSelectState(NotSelected);
        diagram.ClearMultiSelection();
    }
    m_elementSelections.clear();
    if (CVisualEntity* active = GetActiveChild(); active && active != &m_title)
        active->SetSelectState(NotSelected);
}

void CLogicProg::VisitOperandTexts(const OperandTextVisit& visit) {
    for (CNetwork* network : m_networks)
        network->VisitOperandTexts(visit);
    // Operand texts kept in undo and redo commands are visited too.
    m_commands.VisitOperandTexts(visit);
}

// Networks that are not in this unit are ignored.
void CLogicProg::NetworkNeedsLayout(CNetwork& network) {
    if (m_networks.IndexOf(&network) >= 0)
        m_laidOut.Marked(network);
}

// Returns null for an index out of range or an unsized unit. The top is origin.y plus the
// network's offset, converted to document units, and the rect is rewritten only when it moved,
// keeping its size. The number label shows the 1-based index, so index 2 ends in 3.
CNetwork* CLogicProg::PlaceNetwork(qsizetype index) {
    if (index < 0 || index >= m_networks.GetCount() || !m_laidOut.IsSized())
        return nullptr;
    CNetwork* network = m_networks.GetAt(index);
    const CPoint& origin = m_laidOut.Origin();
    const int top = m_laidOut.ToDocument(origin.y + m_networks.OffsetOf(index));
    CRect rect = network->GetLayoutRect();
    if (rect.left != origin.x || rect.top != top) {
        rect = CRect(origin.x, top, origin.x + rect.Width(), top + rect.Height());
        network->SetLayoutRect(rect);
        network->SetDisplayRect(rect); // networks keep scale 1
    }
    if (CTextBox* numberLabel = network->FindNumberLabel()) {
        const QString label = PromptPort::LoadString(UnitStringId::NetworkLabel) + QString::number(index + 1);
        if (numberLabel->GetText() != label)
            numberLabel->SetText(label);
    }
    return network;
}

// m_laidOut is told only when this network crosses between an older generation and the current
// one, along with which side it came from.
void CLogicProg::SetNetworkExtent(qsizetype index, const NetworkExtent& extent) {
    const quint32 generation = m_laidOut.Generation();
    const bool wasOlder = m_networks.ExtentAt(index).generation != generation;
    m_networks.SetExtentAt(index, extent);
    if (wasOlder != (extent.generation != generation))
        m_laidOut.GenerationChanged(wasOlder);
}

void CLogicProg::UpdateNetworkExtents(const std::function<void(CNetwork&, NetworkExtent&)>& update) {
    m_networks.UpdateExtents(update);
}

bool CLogicProg::HoldsSelection(const CNetwork& network) const {
    return GetActiveChild() == &network || network.GetSelectState() != NotSelected || m_foundNetwork == &network ||
           std::ranges::find(m_elementSelections, &network) != m_elementSelections.end();
}

// Returns -1 when the unit is unsized or y lies above the first network or past the last one.
qsizetype CLogicProg::LaidOutNetworkAt(int y) const {
    const qint64 offset = m_laidOut.OffsetAt(y);
    const qsizetype index = m_networks.IndexAtOffset(offset);
    return m_laidOut.IsSized() && offset >= 0 && index < m_networks.GetCount() ? index : -1;
}

// The index is clamped to 0..count, so a negative index puts the network first and a too-large one
// puts it last.
CNetwork* CLogicProg::InsertNetworkAt(qsizetype index, std::unique_ptr<CNetwork> network) {
    network->SetParent(this);
    const qsizetype at = std::clamp(index, qsizetype(0), m_networks.GetCount());
    CNetwork* inserted = m_networks.InsertAt(at, std::move(network));
    m_laidOut.Inserted(*inserted);
    return inserted;
}

// Returns null when no network is at index. m_laidOut is told, before removal, whether the
// network's extent was of an older generation.
std::unique_ptr<CNetwork> CLogicProg::TakeNetworkAt(qsizetype index) {
    CNetwork* network = m_networks.GetAt(index);
    if (!network)
        return nullptr;
    ForgetNetwork(network);
    m_laidOut.Removed(*network, m_networks.ExtentAt(index).generation != m_laidOut.Generation());
    std::unique_ptr<CNetwork> taken = m_networks.TakeAt(index);
    // The networks that come next are sized as a unit's first ones are.
    if (m_networks.IsEmpty())
        m_laidOut.Reset();
    return taken;
}

// Drops every reference the unit keeps to the network: the active child, both selection lists, and
// the find result together with its counter.
void CLogicProg::ForgetNetwork(CNetwork* network) {
    if (GetActiveChild() == network)
        SetActiveChild(nullptr);
    m_selected.removeAll(network);
    m_elementSelections.removeAll(network);
    if (m_foundNetwork == network) {
        m_foundNetwork = nullptr;
        m_found = 0;
    }
}

void CLogicProg::RecordCommand(std::unique_ptr<CEditCommand> command) {
    m_commands.AddCommand(std::move(command));
    m_commands.ClearRedo();
    MarkProjectModified();
}

// Any open text edit is ended before undoing, and the project is marked modified only when a step
// was actually undone.
bool CLogicProg::Undo() {
    OpenTextEdit::End();
    if (!m_commands.Undo(*this))
        return false;
    MarkProjectModified();
    return true;
}

bool CLogicProg::Redo() {
    OpenTextEdit::End();
    if (!m_commands.Redo(*this))
        return false;
    MarkProjectModified();
    return true;
}

// Only types from MainProgram to InterruptProgram have an address label; other types return an
// empty QString.
QString CLogicProg::GetAddressLabel() const {
    return m_type >= MainProgram && m_type <= InterruptProgram ? m_addressLabel : QString();
}

// ForgetNetwork resets both fields when this network is removed.
void CLogicProg::SetFound(CNetwork* network) {
    m_found = 1;
    m_foundNetwork = network;
}
