/*
 * Sends a double-clicked output line to one of two jumps: a line holding the network mark goes to
 * the compile-error records, and any other line goes to the source editors. Lines are fetched
 * through the caller's LineAt, so the list itself is never held here. Each null collaborator turns
 * off the jumps that need it.
 */
#include "shell/OutputLineJump.h"

#include "codegen/UserCode.h"
#include "platform/Crt32.h"
#include "shell/CodeEditorOpener.h"
#include "shell/LocateRecordSource.h"

namespace {

const QString kNetworkMark = QStringLiteral(">>Network");
const QString kHeaderMark = QStringLiteral(">[");
// ">>Network " and at least one digit come before the first ":".
constexpr qsizetype kNetworkColonAfter = 10;

} // namespace

OutputLineJump::OutputLineJump(UserCode* code, CodeEditorOpener* editors, LocateRecordSource* locations)
    : m_code(code), m_editors(editors), m_locations(locations) {}

void OutputLineJump::Run(const LineAt& lineAt, int index) const {
    if (index <= 0)
        return;
    const QString line = lineAt(index);
    if (line.isEmpty())
        return;
    if (line.contains(kNetworkMark))
        JumpToNetwork(lineAt, index, line);
    else
        JumpToSource(line);
}

void OutputLineJump::JumpToSource(const QString& line) const {
    // For "user.c:12: error", found is 4, the file is "user.c" and the number text "12" reads as
    // 12; a ".c:" match takes precedence over ".h:".
    qsizetype found = line.indexOf(QStringLiteral(".c:"));
    if (found < 0)
        found = line.indexOf(QStringLiteral(".h:"));
    if (found < 0 || m_code == nullptr || m_editors == nullptr)
        return;
    // Compilers write the names as the build wrote the files, in lower case.
    const QString file = line.left(found + 2);
    const int number = Crt32::AToI(line.mid(found + 3).section(QLatin1Char(':'), 0, 0));
    // Every file and instruction whose name matches is opened, not only the first.
    for (CCodeProg* prog : m_code->CodeProgs().Files())
        if (file == prog->GetName().toLower())
            m_editors->OpenCodeFileAt(*prog, number);
    for (CUserInst* inst : m_code->UserInsts().Insts())
        if (file == inst->GetName().toLower() + QStringLiteral(".c"))
            m_editors->OpenUserInstSourceAt(*inst, number);
}

void OutputLineJump::JumpToNetwork(const LineAt& lineAt, int index, const QString& line) const {
    if (m_locations == nullptr || m_locations->GetCount() == 0)
        return;
    // The first ':' must lie past ">>Network " and one digit, that is, beyond index 10.
    if (line.indexOf(QLatin1Char(':')) <= kNetworkColonAfter)
        return;
    QString header;
    // Walks upward from the line above and never reaches row 0; an empty line ends the search with
    // no jump.
    for (int row = index - 1; row > 0 && header.isEmpty(); --row) {
        const QString above = lineAt(row);
        if (above.isEmpty())
            return;
        if (above.contains(kHeaderMark))
            header = above;
    }
    const qsizetype close = header.indexOf(QLatin1Char(']'));
    if (close < 0)
        return;
    // For ">[MAIN] ...", close is 6, left gives ">[MAIN" and mid(2) gives "MAIN".
    const QString unit = header.left(close).mid(2);
    // The network number does not choose the record: the first record of the unit that a view shows is taken.
    for (int record = 0; record < m_locations->GetCount(); ++record)
        if (m_locations->UnitName(record) == unit && m_locations->OpenAndLocate(record))
            return;
}
