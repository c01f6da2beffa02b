// The drag format "LadderModel" as a ladder window's drop reads it, over the first program unit of the seed
// project laid out with fixed text metrics: the first four bytes give the point (two 16-bit numbers taken
// within the unit's area), the rest is what the drag carries. The drag passes over the point and drops there; the
// drop either leaves the unit as it was or is one undo step whose networks the project stores and reads back,
// and undoing it gives the unit back byte for byte.
#include "codegen/CodeProjectExtension.h"
#include "ladder/CDragDropDataObject.h"
#include "ladder/CLogicProg.h"
#include "ladder/CNetwork.h"
#include "ladder/EditCommand.h"
#include "ladder/LadderModelDrag.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProjectContext.h"
#include "tests/fuzz/UnitSnapshot.h"
#include "tests/ladder/RenderCanvas.h"

#include <QMimeData>

namespace {

int Within(const uint8_t* bytes, int low, int high) {
    const int value = bytes[0] | bytes[1] << 8;
    return low + value % std::max(high - low, 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise(true);
    static ProjectContext context(SeedProjectPath());
    static RenderCanvas canvas(800, 600);
    if (size < 4)
        return 0;
    auto& extension = static_cast<CodeProjectExtension&>(*context.Document().GetExtension());
    CLogicProg& unit = *extension.GetProgramUnits().GetUnits().GetAt(0);
    unit.GetModel()->Layout(&unit, &canvas.Dc());
    const QByteArray before = Fuzz::StoredNetworks(unit, "the seed unit cannot be stored");
    const qsizetype steps = unit.GetCommandManager().GetUndoCount();

    QMimeData dragged;
    dragged.setData(QString::fromLatin1(LadderModelDrag::kFormat), Fuzz::Bytes(data + 4, size - 4));
    const CRect& area = unit.GetDisplayRect();
    const int x = Within(data, area.left, area.right);
    const int y = Within(data + 2, area.top, area.bottom);
    CDragDropDataObject over(&dragged, 0, x, y);
    unit.GetModel()->OnCommand(&unit, nullptr, EditCommand::DragOver, &over);
    CDragDropDataObject drop(&dragged, 0, x, y);
    unit.GetModel()->OnCommand(&unit, nullptr, EditCommand::Drop, &drop);
    Fuzz::RequireUndoableEdit(unit, before, steps);
    Fuzz::ClearActive(unit);
    return 0;
}
