#include "ladder/NetworkEdit.h"

#include "ladder/CCmdChangeNetwork.h"
#include "ladder/CLogicProg.h"
#include "ladder/CMyException.h"
#include "ladder/DiagramStream.h"
#include "ladder/UnitStringIds.h"
#include "platform/ArchiveException.h"
#include "platform/PromptPort.h"
#include "platform/ReportException.h"

#include <exception>

namespace NetworkEdit {
namespace {

// A refusal before the first change keeps the diagram, with its selection, as it is.
void Restore(CLadderDiagram& diagram, const QByteArray& before) {
    bool unchanged = false;
    try {
        unchanged = DiagramStream::Store(diagram) == before;
    } catch (const std::exception&) {
        // A graph left half changed does not store: it is read back below.
    }
    if (unchanged)
        return;
    try {
        DiagramStream::Load(diagram, before);
    } catch (const std::exception& error) {
        ReportException(error);
    }
}

// What the project would refuse to save is not made: the edit is refused as a whole.
bool RequireStorable(CLadderDiagram& diagram) {
    try {
        diagram.CheckStorable();
    } catch (const CArchiveException&) {
        throw CMyException(PromptPort::LoadString(UnitStringId::EditNotStorable));
    }
    return true;
}

} // namespace

CNetwork* NetworkOf(const CLadderDiagram& diagram) {
    return dynamic_cast<CNetwork*>(diagram.GetParent());
}

CLogicProg* UnitOf(const CLadderDiagram& diagram) {
    const CNetwork* network = NetworkOf(diagram);
    return network ? dynamic_cast<CLogicProg*>(network->GetParent()) : nullptr;
}

namespace {

// A refusal goes to `refusal`, or is shown without one.
bool RunStep(CLadderDiagram& diagram, int nameStringId, const std::function<bool()>& apply, QString* refusal) {
    CNetwork* network = NetworkOf(diagram);
    CLogicProg* unit = UnitOf(diagram);
    if (!unit || unit->GetNetworkNumber(network) == 0)
        return false;
    auto command = std::make_unique<CCmdChangeNetwork>(PromptPort::LoadString(nameStringId));
    QByteArray before;
    try {
        command->StoreNetworkSnapshot(*unit, *network);
        before = DiagramStream::Store(diagram);
    } catch (const std::exception& error) {
        ReportException(error);
        return false;
    }
    bool applied = false;
    try {
        applied = apply() && RequireStorable(diagram);
    } catch (const std::exception& error) {
        if (refusal)
            *refusal = QString::fromUtf8(error.what());
        else
            ReportException(error);
    }
    if (!applied) {
        Restore(diagram, before);
        return false;
    }
    unit->RecordCommand(std::move(command));
    network->SetNeedsLayout(true);
    return true;
}

} // namespace

bool Run(CLadderDiagram& diagram, int nameStringId, const std::function<bool()>& apply) {
    return RunStep(diagram, nameStringId, apply, nullptr);
}

bool Run(CLadderDiagram& diagram, int nameStringId, const std::function<bool()>& apply, QString& refusal) {
    return RunStep(diagram, nameStringId, apply, &refusal);
}

} // namespace NetworkEdit
