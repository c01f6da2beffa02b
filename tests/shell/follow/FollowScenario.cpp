/*
 * Runs a randomized test of what operands keep naming, against a product frame that opens no
 * windows of its own. Run starts a new project, fills symbol tables, program units with ladder
 * networks and watch rows, then applies changes one at a time: typed cells, deleted rows or
 * tables, CSV imports, typed operands, unit property edits, unit deletions, undo and redo. Every
 * choice comes from the FollowChoices in m_choices, and every dialog or message box is answered
 * through PromptRecord hooks set just before the command that raises it. After each change
 * CheckChange compares the project with the state recorded before it. It checks operand meanings
 * under FollowRules, the per-unit undo/redo records in m_histories, watch rows, byte-exact
 * read-back and the labels the emitted IL calls. Each failure goes to m_failures with m_log, and
 * Run stops after the first change that fails.
 */
#include "tests/shell/follow/FollowScenario.h"

#include "codegen/CodeProjectExtension.h"
#include "ladder/CLadderNode.h"
#include "ladder/CLogicProg.h"
#include "ladder/CompileErrorList.h"
#include "ladder/IlEmission.h"
#include "ladder/dialogs/CComboEdit.h"
#include "ladder/dialogs/CInPlaceCombo.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/CCsvReader.h"
#include "project/CDeviceType.h"
#include "project/CIntProgType.h"
#include "project/CProjectManager.h"
#include "project/ProjectSnapshot.h"
#include "project/SymbolCsvImport.h"
#include "project/SymbolTableModel.h"
#include "shell/CMainFrame.h"
#include "shell/CMultiDocTemplate.h"
#include "shell/ProjectCommands.h"
#include "shell/ProjectContentCommands.h"
#include "tests/fuzz/PromptRecord.h"
#include "tests/ladder/RungBuilder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

using namespace FollowRules;
using namespace Qt::StringLiterals;

// The frame without windows of its own: units and tables "open" into nothing, the tree's selection is the test's,
// and the unit dialog is the product's.
class ScenarioFrame final : public CMainFrame {
public:
    // Activating finds no window, while creating returns the frame itself as a non-null object, so
    // a unit can be opened without a view.
    QObject* ActivateProgramUnitWindow(CLogicProg*) override { return nullptr; }
    QObject* CreateProgramUnitWindow(CLogicProg*) override { return this; }
    void RebuildProjectTree(bool) override {}
    void CloseProgramUnitWindow(CLogicProg*) override {}
    // DeleteTable, ChangeUnit and DeleteUnit fill this field just before routing a command and
    // clear it just after, so commands act on what the test names.
    TreeSelection GetTreeSelection() const override { return selection; }
    void RefillProjectTree(TreeFolder) override {}
    void CloseSymbolTableWindow(CSymbolTable*) override {}

    TreeSelection selection;
};

namespace {

// The pool FillTables takes each address from at most once, across all user tables.
const std::vector<QString> kAddresses = {u"X0"_s, u"X1"_s, u"X2"_s, u"Y0"_s, u"Y1"_s, u"M0"_s, u"M1"_s,
                                         u"M2"_s, u"D0"_s, u"D1"_s, u"P0"_s, u"P1"_s, u"P2"_s, u"P3"_s};
// Row names: distinct from the units' names, as the table and the unit dialog keep them.
const std::vector<QString> kNames = {u"START"_s, u"STOP"_s, u"LAMP"_s, u"SPEED"_s, u"FLAG"_s, u"LEVEL"_s};
// Subroutine names, each given to at most one unit by FillUnits; OperandText also uses them as
// operand names.
const std::vector<QString> kUnitNames = {u"PUMPS"_s, u"MIXER"_s, u"GUARD"_s, u"FEED"_s};
// Alias texts for the unit dialog: existing unit names, a fresh name, texts with a colon, a dot or
// spaces, and texts that are also row names or addresses.
const std::vector<QString> kAliases = {u"PUMPS"_s, u"MIXER"_s,  u"NEWSUB"_s, u"A:B"_s, u"PUMP:"_s, u":PUMP"_s,
                                       u"A.B"_s,   u" PUMP "_s, u"START"_s,  u"P3"_s,  u"M0"_s,    u"FLAG"_s};
// Some of these are outside kAddresses, one is lowercase and one is an empty string, so typed
// cells and imported lines also meet unknown, odd and empty addresses.
const std::vector<QString> kTypedAddresses = {u"X0"_s, u"X3"_s, u"Y1"_s, u"M0"_s, u"M5"_s, u"D0"_s,
                                              u"P0"_s, u"P3"_s, u"P4"_s, u"x1"_s, u"Q9"_s, QString()};
// Typed names that meet other rows' names, units' names and labels, system names and address texts.
const std::vector<QString> kTypedNames = {u"START"_s, u"LAMP"_s,   u"FLAG"_s, u"PUMPS"_s, u"NEW1"_s, u"NEW2"_s,
                                          u"P2"_s,    u"SM_RUN"_s, u"A:B"_s,  u"K5"_s,    u"M9"_s,   QString()};

// Element type ids as GetNodeTypeId reports them; OperandText compares against them to choose the
// address pool for each parameter.
constexpr int kLd = 1;
constexpr int kOut = 3;
constexpr int kMov = 201;
// Child control ids of the product's dialogs; Control finds each one by the object name "c"
// followed by the id.
constexpr int kAliasEdit = 1045;
constexpr int kTypeCombo = 1047;
constexpr int kAddressCombo = 1054;
constexpr int kDefinedAddress = 1314;
constexpr int kDefinedComment = 1315;
constexpr int kDefinitionTable = 1317;

// Null when the dialog has no child of that type and name; every caller checks before use.
template <class T> T* Control(QDialog& dialog, int id) {
    return dialog.findChild<T*>(QStringLiteral("c%1").arg(id));
}

// A missing button is skipped silently, so the dialog then stays open and DriveNextDialog treats
// it as refused.
void Press(QDialog& dialog, int id) {
    if (auto* button = Control<QPushButton>(dialog, id))
        button->click();
}

// An index past the end leaves the dialog as it was; for example, label choice 4 with a
// three-entry combo changes nothing.
void Choose(QDialog& dialog, int id, int index) {
    auto* combo = Control<QComboBox>(dialog, id);
    if (!combo || index >= combo->count())
        return;
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt emits only on user interaction, so it is
    // emitted here for handlers connected to that signal.
    emit combo->activated(index);
}

// Empty bytes when no snapshot is taken, so two failed snapshots compare equal.
QByteArray StoredOf(CProjectManager& document) {
    const std::optional<ProjectSnapshot> snapshot = document.TakeSnapshot();
    return snapshot ? snapshot->bytes : QByteArray();
}

} // namespace

// A count of zero or one consumes no byte, so choices with only one option do not shift the
// stream; past the end of the data each pick yields 0. Example: count 3 with the next byte 7 gives
// 7 % 3 = 1.
int ByteChoices::Pick(int count) {
    if (count <= 1)
        return 0;
    const int value = m_at < m_size ? m_data[m_at] : 0;
    ++m_at;
    return value % count;
}

// The frame's context values and resources are loaded before show, so commands routed through the
// frame later find a fully set-up frame.
FollowScenario::FollowScenario(ResourceLibrary& resources, RegistryKey* registry, const QString& workFolder)
    : m_resources(resources), m_work(workFolder), m_frame(std::make_unique<ScenarioFrame>()),
      m_prompts(std::make_unique<PromptRecord>()) {
    // Static, so the address handed to the context stays valid for as long as the frame keeps it.
    static const std::vector<std::unique_ptr<CMultiDocTemplate>> noTemplates;
    CMainFrame::Context context{nullptr, registry, 33086, nullptr, 32, &noTemplates, {}};
    m_frame->SetContext(context);
    m_frame->LoadFrame(CMainFrame::kFrameResourceId, resources);
    m_frame->show();
}

FollowScenario::~FollowScenario() {
    // Every message box CloseProject raises is answered No.
    m_prompts->answerBox = [](const MessageBoxRequest&) { return IDNO; };
    m_frame->CloseProject();
}

CProjectManager& FollowScenario::Document() const {
    return m_frame->GetDocument();
}

CodeProjectExtension& FollowScenario::Code() const {
    return *m_frame->GetCodeExtension();
}

// Clears every record of an earlier run, so the same scenario object can be reused with new
// choices; an empty result means the run passed.
QStringList FollowScenario::Run(FollowChoices& choices, int changes) {
    m_choices = &choices;
    m_log.clear();
    m_failures.clear();
    m_histories.clear();
    NewProject();
    if (!m_failures.isEmpty())
        return m_failures;
    FillProject();
    // The loop stops after the first change that logs a failure; m_change keeps that change's
    // number for the messages Fail writes.
    for (m_change = 1; m_change <= changes && m_failures.isEmpty(); ++m_change) {
        // The world, the operands, their texts and the stored bytes are captured before the
        // change, because CheckChange judges the change against them.
        const World was = WorldNow();
        const std::vector<Operand> operands = Operands();
        std::vector<QString> texts;
        for (const Operand& operand : operands)
            texts.push_back(operand.box->GetText());
        const QByteArray bytes = Bytes();
        const Done done = Change();
        CheckChange(done, was, operands, texts, bytes);
    }
    // Cleared so the scenario keeps no pointer to the caller's choices after returning.
    m_choices = nullptr;
    return m_failures;
}

// Only records the failure; the caller decides whether to stop by testing m_failures. Rows with
// neither address nor name are left out of the dump.
void FollowScenario::Fail(const QString& what) {
    const World now = WorldNow();
    QStringList rows;
    for (const World::Row& row : now.rows)
        if (!row.addr.isEmpty() || !row.symbol.isEmpty())
            rows << row.addr + u'=' + row.symbol;
    QStringList units;
    for (const World::Unit& unit : now.units)
        units << QStringLiteral("%1:%2(%3)").arg(unit.label, unit.name).arg(unit.type);
    m_failures << QStringLiteral("change %1: %2\n  changes: %3\n  rows now: %4\n  units now: %5")
                      .arg(m_change)
                      .arg(what, m_log.join(u"; "_s), rows.join(u' '), units.join(u' '));
}

// Arms a hook for the next dialog only: m_dialogRan tells whether any dialog appeared, and
// m_dialogRefused tells whether the script left it open.
void FollowScenario::DriveNextDialog(std::function<void(QDialog&)> script) {
    m_dialogRan = false;
    m_dialogRefused = false;
    m_prompts->driveDialog = [this, script](QDialog& dialog) {
        // One dialog only: the closure goes once it is replaced, so what it holds is copied first.
        FollowScenario* const self = this;
        const std::function<void(QDialog&)> run = script;
        // Clearing the hook destroys this closure, which is why this and script were copied to
        // locals first.
        self->m_prompts->driveDialog = nullptr;
        self->m_dialogRan = true;
        // Preset to Rejected, so a dialog that closes without being accepted reports rejection.
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        run(dialog);
        // A dialog the script closed returns its own result, Accepted after an OK the dialog took.
        if (!dialog.isVisible())
            return dialog.result();
        // Refused: the dialog stays open until Cancel.
        self->m_dialogRefused = true;
        Press(dialog, IDCANCEL);
        dialog.hide();
        return int(QDialog::Rejected);
    };
}

void FollowScenario::NewProject() {
    // Prompts raised while closing a loaded project are answered No, and the new-project dialog is
    // accepted as it comes.
    m_prompts->answerBox = [](const MessageBoxRequest&) { return IDNO; };
    if (m_frame->IsProjectLoaded())
        m_frame->Router().Execute(ProjectCommands::kCloseProject);
    m_prompts->driveDialog = [](QDialog&) { return int(IDOK); };
    m_frame->Router().Execute(ProjectCommands::kNewProject);
    m_prompts->driveDialog = nullptr;
    // A failure here makes Run return at once, before any filling.
    if (!m_frame->IsProjectLoaded())
        Fail(u"no new project"_s);
}

// ---- the random project ------------------------------------------------------------------------------------

void FollowScenario::FillProject() {
    // One of three display modes, logged so a failure shows the mode it ran under.
    Document().GetSoftwareConfig().EditorOption().displayMode = Pick(3);
    m_log << QStringLiteral("display mode %1").arg(Document().GetSoftwareConfig().EditorOption().displayMode);
    // Tables are filled first because OperandText and FillWatchRows read the rows' names through
    // WorldNow.
    FillTables();
    FillUnits();
    FillWatchRows();
    Document().SetModified();
}

void FollowScenario::FillTables() {
    CSymbolTableCollection& tables = Document().GetSymbolTables();
    // One time in three a second user table is added, so changes can also meet two tables.
    if (Pick(3) == 0) {
        CSymbolTable* second = tables.AddUserSymbolTable();
        second->SetName(u"second"_s);
    }
    // Each address and each name once in the project, as the table's checks keep them; the addresses meet the
    // subroutines' labels.
    std::vector<QString> addresses = kAddresses;
    std::vector<QString> names = kNames;
    // Removing what it takes keeps every address and name unique across all tables, as the table's
    // own checks require.
    const auto take = [this](std::vector<QString>& from) {
        const size_t index = size_t(Pick(int(from.size())));
        const QString taken = from[index];
        from.erase(from.begin() + qsizetype(index));
        return taken;
    };
    for (CSymbolTable* table : UserTables()) {
        // Two to five rows per table, fewer when the table has fewer rows or a pool runs dry.
        const int named = 2 + Pick(4);
        for (int i = 0; i < named && i < table->GetCount() && !addresses.empty() && !names.empty(); ++i) {
            CSymbolNode* row = table->GetNodes().GetAt(i);
            // Now and then a row with an address alone, or a name alone.
            const int shape = Pick(8);
            if (shape != 0)
                row->SetAddr(take(addresses));
            if (shape != 1)
                row->SetSymbol(take(names));
        }
        tables.NotifyRowsChanged(*table);
    }
}

void FollowScenario::FillUnits() {
    // Only the head of the list is kept; each remaining unit is taken out before the subroutines
    // are added.
    CObjectList<CLogicProg>& units = Code().GetProgramUnits().GetUnits();
    while (units.GetCount() > 1)
        units.Take(units.GetTail());
    // Subroutine labels come from P0 to P4, the same texts kAddresses and CALL operands use, so
    // labels and row addresses can meet.
    std::vector<QString> labels = {u"P0"_s, u"P1"_s, u"P2"_s, u"P3"_s, u"P4"_s};
    std::vector<QString> names = kUnitNames;
    // One to three subroutines; each takes a label and a name out of its pool, so no two units
    // share either.
    const int subroutines = 1 + Pick(3);
    for (int i = 0; i < subroutines; ++i) {
        auto unit = std::make_unique<CLogicProg>();
        unit->SetType(CLogicProg::Subroutine);
        // Labels and names differ from unit to unit, as the unit dialog keeps them.
        const size_t label = size_t(Pick(int(labels.size())));
        unit->SetAddressLabel(labels[label]);
        labels.erase(labels.begin() + qsizetype(label));
        const size_t name = size_t(Pick(int(names.size())));
        unit->SetName(names[name]);
        names.erase(names.begin() + qsizetype(name));
        unit->InitNew();
        units.AddTail(std::move(unit));
    }
    // Half the time an interrupt program is added, using the address and name of the first
    // interrupt type in the configuration.
    if (Pick(2) == 0) {
        auto unit = std::make_unique<CLogicProg>();
        unit->SetType(CLogicProg::InterruptProgram);
        const CIntProgType& type = *Document().GetConfigCollection().IntProgTypeTable.GetAt(0);
        unit->SetAddressLabel(type.Addr);
        unit->SetName(type.Name);
        unit->InitNew();
        units.AddTail(std::move(unit));
    }
    // Every unit, the main program included, gets one to three fresh networks in place of the ones
    // it had.
    for (CLogicProg* unit : units) {
        while (unit->GetNetworkCount() > 0)
            unit->TakeNetworkAt(0);
        const int networks = 1 + Pick(3);
        for (int i = 0; i < networks; ++i) {
            // CALL appears twice, which gives it half of the four picks.
            static const char* const kRungs[] = {"LD(X0) OUT(Y0)", "LD(X0) CALL(P0)", "LD(X0) MOV(D0,D1)",
                                                 "LD(X0) CALL(P0)"};
            CNetwork* network = unit->AddNetwork();
            RungBuilder::Fill(network->GetDiagram(), QString::fromLatin1(kRungs[Pick(4)]));
            for (CLadderNode* node : network->GetDiagram().GetNodes()) {
                int index = 0;
                for (CTextBox* box : node->GetOperands()) {
                    // Each operand is then rewritten with a random text suited to its element and
                    // parameter index.
                    box->SetText(OperandText(node->GetNodeTypeId(), index));
                    ++index;
                }
            }
        }
    }
}

// The world is read at each call, so texts can name rows and units as they stand at that moment.
QString FollowScenario::OperandText(int nodeTypeId, int paramIndex) {
    const World world = WorldNow();
    std::vector<QString> addresses;
    // CALL targets are P0 to P4, whether or not a subroutine has that label; MOV's source may also
    // be the constant K5.
    if (nodeTypeId == kCallNode)
        addresses = {u"P0"_s, u"P1"_s, u"P2"_s, u"P3"_s, u"P4"_s};
    else if (nodeTypeId == kMov)
        addresses =
            paramIndex == 0 ? std::vector<QString>{u"D0"_s, u"D1"_s, u"K5"_s} : std::vector<QString>{u"D0"_s, u"D1"_s};
    else if (nodeTypeId == kOut)
        addresses = {u"Y0"_s, u"Y1"_s, u"M0"_s, u"M1"_s};
    else
        addresses = {u"X0"_s, u"X1"_s, u"X2"_s, u"M0"_s, u"M2"_s, u"SM0"_s};
    const QString addr = PickOf(addresses);
    // Picks 0 and 1 give the address alone, 2 and 3 a name, 4 and 5 the address:name form, 6 the
    // address with a name that is not defined, and 7 a bare name that may be unknown.
    switch (Pick(8)) {
    case 0:
    case 1:
        return addr;
    case 2:
    case 3: {
        // The name of a row or of a unit.
        if (Pick(3) == 0 || world.rows.empty())
            return PickOf(kUnitNames);
        const World::Row& row = PickOf(world.rows);
        return row.symbol.isEmpty() ? addr : row.symbol;
    }
    case 4:
    case 5: {
        const World::Row* row = world.RowAt(addr);
        const World::Unit* unit = world.SubroutineAt(addr);
        // The name is the one a row at the address has, which may be empty, else the name of the
        // subroutine at that label, else any row name, so the two halves need not agree.
        const QString name = row ? row->symbol : unit ? unit->name : PickOf(kNames);
        return addr + u':' + name;
    }
    case 6:
        return addr + u":JUNK"_s;
    default:
        return Pick(2) == 0 ? u"NOSUCH"_s : PickOf(kNames);
    }
}

// Three watch rows, each showing the name the project's row at its address has now, because
// CheckWatchRows requires that they follow later renames.
void FollowScenario::FillWatchRows() {
    CObjectList<CAddrMonitorTable>& tables = Document().GetMonitorTables().Tables;
    const World world = WorldNow();
    for (int i = 0; i < 3; ++i) {
        auto row = std::make_unique<CAddrMonitorNode>();
        row->Address = PickOf(std::vector<QString>{u"X0"_s, u"X1"_s, u"Y0"_s, u"M0"_s, u"M1"_s, u"D0"_s});
        const World::Row* named = world.RowAt(row->Address);
        row->Symbol = named ? named->symbol : QString();
        // D addresses are watched 16 bits wide, all others as single bits.
        row->Width = row->Address.startsWith(u'D') ? 16 : 1;
        // Each row goes into the first or the second monitor table.
        tables.GetAt(Pick(2))->Nodes.AddTail(std::move(row));
    }
}

// ---- the changes -------------------------------------------------------------------------------------------

std::vector<CSymbolTable*> FollowScenario::UserTables() const {
    std::vector<CSymbolTable*> tables;
    for (CSymbolTable* table : Document().GetSymbolTables().GetTables())
        if (!table->IsSystem())
            tables.push_back(table);
    return tables;
}

std::vector<CLogicProg*> FollowScenario::Units(bool mainToo) const {
    std::vector<CLogicProg*> units;
    for (CLogicProg* unit : Code().GetProgramUnits().GetUnits())
        if (mainToo || unit->GetType() != CLogicProg::MainProgram)
            units.push_back(unit);
    return units;
}

// Weights out of 12: typing a cell 2, deleting rows 1 plus two thirds of 1, deleting a table one
// third of 1, import 1, typing an operand 2, unit properties 2, unit deletion 1, undo 1, redo 1.
FollowScenario::Done FollowScenario::Change() {
    switch (Pick(12)) {
    case 0:
    case 1:
        return TypeCell();
    case 2:
        return DeleteRows();
    case 3:
        return Pick(3) == 0 ? DeleteTable() : DeleteRows();
    case 4:
        return ImportCsv();
    case 5:
    case 6:
        return TypeOperand();
    case 7:
    case 8:
        return ChangeUnit();
    case 9:
        return DeleteUnit();
    case 10:
        return UndoOrRedo(false);
    default:
        return UndoOrRedo(true);
    }
}

// Types into one of the first eight rows of a random user table; when CommitCell refuses,
// CheckChange requires the stored bytes to be unchanged.
FollowScenario::Done FollowScenario::TypeCell() {
    Done done;
    const std::vector<CSymbolTable*> tables = UserTables();
    if (tables.empty())
        return done;
    SymbolTableModel model(Document(), *PickOf(tables));
    // With no rows, Pick(0) yields row 0.
    const int row = Pick(std::min(model.rowCount(), 8));
    const bool address = Pick(2) == 0;
    const QString text = address ? PickOf(kTypedAddresses) : PickOf(kTypedNames);
    m_log << QStringLiteral("row %1's %2 typed \"%3\"").arg(row).arg(address ? u"address"_s : u"symbol"_s, text);
    done.refused =
        !model.CommitCell(row, address ? SymbolTableModel::AddressColumn : SymbolTableModel::SymbolColumn, text);
    return done;
}

FollowScenario::Done FollowScenario::DeleteRows() {
    const std::vector<CSymbolTable*> tables = UserTables();
    if (tables.empty())
        return {};
    SymbolTableModel model(Document(), *PickOf(tables));
    QList<int> rows;
    // One or two row indexes among the first eight; both picks may land on the same row.
    const int count = 1 + Pick(2);
    for (int i = 0; i < count; ++i)
        rows << Pick(std::min(model.rowCount(), 8));
    QStringList shown;
    for (int row : rows)
        shown << QString::number(row);
    m_log << u"rows "_s + shown.join(u',') + u" deleted"_s;
    model.DeleteRows(rows);
    return {};
}

// Deletes through the product's command, taking the table from the tree selection.
FollowScenario::Done FollowScenario::DeleteTable() {
    const std::vector<CSymbolTable*> tables = UserTables();
    if (tables.empty())
        return {};
    CSymbolTable* table = PickOf(tables);
    m_log << u"table "_s + table->Name() + u" deleted"_s;
    m_frame->selection = {};
    m_frame->selection.symbolTable = table;
    m_frame->Router().Execute(ProjectContentCommands::kDeleteSymbolTable);
    // Cleared again so the selection holds no pointer to the deleted table.
    m_frame->selection = {};
    return {};
}

FollowScenario::Done FollowScenario::ImportCsv() {
    const std::vector<CSymbolTable*> tables = UserTables();
    if (tables.empty())
        return {};
    QByteArray csv;
    // One to three "address,name," lines whose fields may be empty, unknown or lowercase, or may
    // clash with existing names.
    const int lines = 1 + Pick(3);
    for (int i = 0; i < lines; ++i)
        csv += PickOf(kTypedAddresses).toLatin1() + ',' + PickOf(kTypedNames).toLatin1() + ",\r\n";
    const bool yes = Pick(2) == 0;
    m_log << QStringLiteral("import of \"%1\" answered %2")
                 .arg(QString::fromLatin1(csv).replace(u"\r\n"_s, u"|"_s), yes ? u"Yes"_s : u"No"_s);
    const QString path = m_work + u"/symbols.csv"_s;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(csv) != csv.size()) {
        Fail(u"the CSV file does not write"_s);
        return {};
    }
    file.close();
    CCsvReader reader;
    if (!reader.ReadCsvFile(path)) {
        Fail(u"the CSV file does not read"_s);
        return {};
    }
    // Yes/No questions get the chosen answer and every other box gets OK; the hook is removed once
    // the import ends.
    m_prompts->answerBox = [yes](const MessageBoxRequest& request) {
        return MessageBoxButtons(request.style) == MB_YESNO ? (yes ? IDYES : IDNO) : IDOK;
    };
    SymbolTableModel model(Document(), *PickOf(tables));
    SymbolCsvImport(model).Run(reader);
    m_prompts->answerBox = nullptr;
    Done done;
    // Marks a run, so CheckChange accepts a name wherever any of the import's lines put it and
    // skips operands whose text the element does not take.
    done.run = true;
    return done;
}

FollowScenario::Done FollowScenario::TypeOperand() {
    Done done;
    const std::vector<Operand> operands = Operands();
    if (operands.empty())
        return done;
    const Operand& operand = PickOf(operands);
    CTextBox& box = *operand.box;
    // An unknown name asks for its definition.
    const bool define = Pick(3) == 0;
    const QString typed =
        define ? QStringLiteral("NEWSYM%1").arg(Pick(3)) : OperandText(operand.nodeTypeId, operand.paramIndex);
    const QString address = PickOf(kTypedAddresses);
    const bool toSecond = Pick(2) == 0;
    m_log << QStringLiteral("operand \"%1\" typed over with \"%2\"").arg(box.GetText(), typed) +
                 (define ? QStringLiteral(", defined at \"%1\"").arg(address) : QString());
    // The script captures by reference, which holds only because the dialog runs within this call.
    DriveNextDialog([&](QDialog& dialog) {
        if (auto* edit = Control<QLineEdit>(dialog, kDefinedAddress))
            edit->setText(address);
        if (auto* edit = Control<QLineEdit>(dialog, kDefinedComment))
            edit->setText(u"defined"_s);
        if (auto* table = Control<QComboBox>(dialog, kDefinitionTable); table && toSecond)
            table->setCurrentIndex(table->count() - 1);
        Press(dialog, IDOK);
    });
    m_prompts->answerBox = [](const MessageBoxRequest&) { return IDOK; };
    CLogicProg* unit = nullptr;
    int network = -1;
    // The unit and network holding the box are found by pointer, since the operand list does not
    // record them.
    for (CLogicProg* each : Units(true))
        for (qsizetype i = 0; i < each->GetNetworkCount(); ++i)
            for (const Operand& of : OperandsOf(*each, int(i)))
                if (of.box == &box) {
                    unit = each;
                    network = int(i);
                }
    // Undo count, existing user table, world, meanings and bytes are all taken before the edit, so
    // the step record and the refusal test compare against them.
    const qsizetype steps = unit->GetCommandManager().GetUndoCount();
    const bool hadUserTable = !UserTables().empty();
    const World was = WorldNow();
    Step step{network, MeaningsOf(*unit, network, was), {}, Bytes(), m_change};
    QPointer<CInPlaceCombo> combo = new CInPlaceCombo(m_resources, box, &m_view, QRect(0, 0, 80, 20));
    combo->Edit()->setText(typed);
    combo->Commit();
    // The editor deletes itself after committing; up to 100 rounds of events and deferred deletes
    // give it room to finish, and the QPointer turns null once it is gone.
    for (int i = 0; i < 100 && combo; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    m_prompts->driveDialog = nullptr;
    m_prompts->answerBox = nullptr;
    if (combo) {
        Fail(u"the operand's editor did not end"_s);
        delete combo;
    }
    done.typed = &box;
    // A refused definition leaves the operand and the project as they were (a user table it made aside).
    done.refused = m_dialogRefused && hadUserTable;
    // The step is recorded only when the edit added exactly one undoable command; like any new
    // command, it empties the redo record.
    if (unit->GetCommandManager().GetUndoCount() == steps + 1) {
        // When a definition dialog ran, CheckStep does not require undo or redo to restore the
        // stored bytes of this step.
        step.bytesHold = !m_dialogRan;
        step.after = MeaningsOf(*unit, network, WorldNow());
        History& history = m_histories[unit];
        history.undo.push_back(std::move(step));
        history.redo.clear();
    }
    return done;
}

FollowScenario::Done FollowScenario::ChangeUnit() {
    Done done;
    const std::vector<CLogicProg*> units = Units(true);
    CLogicProg* unit = PickOf(units);
    // Protected units are left alone, and the change counts as done with nothing refused.
    if (unit->GetProtected() != 0)
        return done;
    const bool main = unit->GetType() == CLogicProg::MainProgram;
    // The main program gets only an alias change; alias, label and type are picked every time, so
    // the byte stream does not depend on which one is used.
    const int what = main ? 0 : Pick(3);
    const QString alias = PickOf(kAliases);
    const int label = Pick(5);
    const int type = Pick(2);
    static const char* const kWhat[] = {"alias", "label", "type"};
    m_log << QStringLiteral("%1's %2 set to %3")
                 .arg(unit->GetName(), QLatin1String(kWhat[what]),
                      what == 0   ? u'"' + alias + u'"'
                      : what == 1 ? QStringLiteral("P%1").arg(label)
                                  : QString::number(type + 1));
    bool refused = false;
    DriveNextDialog([&](QDialog& dialog) {
        if (what == 0) {
            if (auto* edit = Control<QLineEdit>(dialog, kAliasEdit))
                edit->setText(alias);
        } else if (what == 1) {
            Choose(dialog, kAddressCombo, label);
        } else {
            Choose(dialog, kTypeCombo, type);
        }
        Press(dialog, IDOK);
        // A dialog still visible after OK did not accept the value.
        refused = dialog.isVisible();
    });
    m_prompts->answerBox = [](const MessageBoxRequest&) { return IDOK; };
    m_frame->selection = {};
    m_frame->selection.unit = unit;
    // Run through the properties command with the unit selected, answering OK to any box the
    // command raises.
    m_frame->Router().Execute(ProjectContentCommands::kProgramUnitProperties);
    m_frame->selection = {};
    m_prompts->driveDialog = nullptr;
    m_prompts->answerBox = nullptr;
    done.refused = refused;
    return done;
}

FollowScenario::Done FollowScenario::DeleteUnit() {
    const std::vector<CLogicProg*> units = Units(false);
    if (units.empty())
        return {};
    CLogicProg* unit = PickOf(units);
    m_log << unit->GetName() + u" deleted"_s;
    // Its record is dropped first, so m_histories keeps no entry keyed by a deleted unit.
    m_histories.erase(unit);
    m_frame->selection = {};
    m_frame->selection.unit = unit;
    m_frame->Router().Execute(ProjectContentCommands::kDeleteProgramUnit);
    m_frame->selection = {};
    return {};
}

FollowScenario::Done FollowScenario::UndoOrRedo(bool redo) {
    Done done;
    const std::vector<CLogicProg*> units = Units(true);
    CLogicProg* unit = PickOf(units);
    m_log << unit->GetName() + (redo ? u" redone"_s : u" undone"_s);
    History& history = m_histories[unit];
    std::vector<Step>& from = redo ? history.redo : history.undo;
    const bool ran = redo ? unit->Redo() : unit->Undo();
    // The unit's own undo or redo must run exactly when the record holds a step; any mismatch
    // means the two disagree.
    if (ran != !from.empty()) {
        Fail(QStringLiteral("%1 ran: %2, steps recorded: %3")
                 .arg(redo ? u"redo"_s : u"undo"_s)
                 .arg(ran)
                 .arg(from.size()));
        return done;
    }
    if (!ran)
        return done;
    // The unit and network are passed on so that CheckChange checks this exchange through
    // CheckStep.
    done.exchanged = unit;
    done.exchangedNetwork = from.back().network;
    done.redo = redo;
    return done;
}

// ---- the checks --------------------------------------------------------------------------------------------

World FollowScenario::WorldNow() const {
    return World::Of(Document(), Code());
}

QByteArray FollowScenario::Bytes() const {
    return StoredOf(Document());
}

// Operands in element order, each with its index within its element's parameters; CheckStep pairs
// them by position with a recorded step.
std::vector<FollowScenario::Operand> FollowScenario::OperandsOf(const CLogicProg& unit, int network) const {
    std::vector<Operand> operands;
    for (CLadderNode* node : unit.GetNetworkAt(network)->GetDiagram().GetNodes()) {
        int index = 0;
        for (CTextBox* box : node->GetOperands())
            operands.push_back({node->GetNodeTypeId(), index++, box});
    }
    return operands;
}

std::vector<FollowScenario::Operand> FollowScenario::Operands() const {
    std::vector<Operand> operands;
    for (CLogicProg* unit : Units(true))
        for (qsizetype i = 0; i < unit->GetNetworkCount(); ++i)
            for (const Operand& operand : OperandsOf(*unit, int(i)))
                operands.push_back(operand);
    return operands;
}

// Meanings in the order OperandsOf gives, which is what CheckStep relies on when it compares by
// index.
std::vector<FollowScenario::StepOperand> FollowScenario::MeaningsOf(const CLogicProg& unit, int network,
                                                                    const World& world) const {
    std::vector<StepOperand> meanings;
    for (const Operand& operand : OperandsOf(unit, network))
        meanings.push_back({operand.nodeTypeId, operand.paramIndex,
                            MeaningOf(world, operand.nodeTypeId, operand.paramIndex, operand.box->GetText())});
    return meanings;
}

void FollowScenario::CheckChange(const Done& done, const World& was, const std::vector<Operand>& operandsWere,
                                 const std::vector<QString>& textsWere, const QByteArray& bytesWere) {
    const World now = WorldNow();
    const QByteArray bytes = Bytes();
    // A refused change must leave the stored bytes exactly as they were before it.
    if (done.refused && bytes != bytesWere)
        Fail(u"a refused change changed the project"_s);
    if (done.exchanged) {
        // Undo and redo change no names: only the network they exchanged has other operands.
        CheckStep(done, bytesWere);
        CheckWatchRows(now);
        CheckReadBack();
        CheckCalls(now);
        return;
    }
    // The operands still in the project, except the one typed over.
    const std::vector<Operand> operandsNow = Operands();
    std::vector<const CTextBox*> live;
    for (const Operand& operand : operandsNow)
        live.push_back(operand.box);
    for (size_t i = 0; i < operandsWere.size(); ++i) {
        const Operand& operand = operandsWere[i];
        if (operand.box == done.typed || std::find(live.begin(), live.end(), operand.box) == live.end())
            continue;
        const Meaning meaning = MeaningOf(was, operand.nodeTypeId, operand.paramIndex, textsWere[i]);
        // In an import, texts the element does not take are not checked.
        if (done.run && meaning.kind == Meaning::Kind::Keep)
            continue;
        const QString wrong = Check(meaning, now, operand.box->GetText(), done.run);
        if (!wrong.isEmpty()) {
            Fail(QStringLiteral("\"%1\" (%2) became \"%3\": %4")
                     .arg(textsWere[i], Describe(meaning), operand.box->GetText(), wrong));
            // Stops at the first wrong operand, and the record, watch, read-back and call checks
            // are skipped for this change.
            return;
        }
    }
    // Recorded steps are brought up to date only after the meanings pass, so a later undo or redo
    // is judged by what its texts name in the new world.
    CarrySteps(was, now);
    CheckWatchRows(now);
    CheckReadBack();
    CheckCalls(now);
}

// Every before and after meaning in every unit's undo and redo records is carried through the
// change, since those texts come back only on undo or redo.
void FollowScenario::CarrySteps(const World& was, const World& now) {
    for (auto& [unit, history] : m_histories)
        for (std::vector<Step>* steps : {&history.undo, &history.redo})
            for (Step& step : *steps)
                for (std::vector<StepOperand>* operands : {&step.before, &step.after})
                    for (StepOperand& operand : *operands)
                        operand.meaning = Carried(operand.meaning, was, now, operand.nodeTypeId, operand.paramIndex);
}

// Moves the newest step from the record just used to the opposite one. The network must still
// exist with the same number of operands, and each operand must name what the step recorded: the
// state after it on redo, the state before it on undo.
void FollowScenario::CheckStep(const Done& done, const QByteArray& bytesWere) {
    History& history = m_histories[done.exchanged];
    std::vector<Step>& from = done.redo ? history.redo : history.undo;
    std::vector<Step>& to = done.redo ? history.undo : history.redo;
    Step step = std::move(from.back());
    from.pop_back();
    const World now = WorldNow();
    const std::vector<StepOperand>& expected = done.redo ? step.after : step.before;
    const auto& unit = *const_cast<CLogicProg*>(done.exchanged);
    if (step.network >= unit.GetNetworkCount()) {
        Fail(u"the network of the step is gone"_s);
        return;
    }
    const std::vector<Operand> operands = OperandsOf(unit, step.network);
    if (operands.size() != expected.size()) {
        Fail(u"the network given back has other elements"_s);
        return;
    }
    for (size_t i = 0; i < operands.size(); ++i) {
        const QString wrong = Check(expected[i].meaning, now, operands[i].box->GetText());
        if (!wrong.isEmpty())
            Fail(QStringLiteral("%1 gave back \"%2\" (%3): %4")
                     .arg(done.redo ? u"redo"_s : u"undo"_s, operands[i].box->GetText(), Describe(expected[i].meaning),
                          wrong));
    }
    // Bytes are compared only when the previous change touched this step. Example: a step typed at
    // change 4 and undone at change 5 must give back the bytes taken before change 4; any change
    // in between would alter them anyway.
    if (step.bytesHold && step.touchedAt == m_change - 1 && Bytes() != step.bytesBack)
        Fail(done.redo ? u"redo does not give back the bytes after the step"_s
                       : u"undo does not give back the bytes before the step"_s);
    // Stores the bytes from before this exchange, so an immediate reverse exchange must restore
    // them.
    step.bytesBack = bytesWere;
    step.touchedAt = m_change;
    step.bytesHold = true;
    to.push_back(std::move(step));
}

// Rows without an address are skipped; every other row must show the name of the first project row
// at its address, or nothing when no row has it.
void FollowScenario::CheckWatchRows(const World& now) {
    for (const CAddrMonitorTable* table : Document().GetMonitorTables().Tables)
        for (const CAddrMonitorNode* row : table->Nodes) {
            if (row->Address.isEmpty())
                continue;
            const World::Row* named = now.RowAt(row->Address);
            const QString symbol = named ? named->symbol : QString();
            if (row->Symbol != symbol) {
                Fail(QStringLiteral("the watch row of %1 shows \"%2\", not \"%3\"")
                         .arg(row->Address, row->Symbol, symbol));
                return;
            }
        }
}

// The stored bytes are read into a fresh project with its own code extension and stored again;
// both byte arrays must be equal.
void FollowScenario::CheckReadBack() {
    const std::optional<ProjectSnapshot> snapshot = Document().TakeSnapshot();
    if (!snapshot) {
        Fail(u"the project does not store"_s);
        return;
    }
    const QByteArray& bytes = snapshot->bytes;
    CProjectManager copy;
    copy.SetExtension(std::make_unique<CodeProjectExtension>(copy));
    if (!copy.ReadSnapshot(*snapshot)) {
        Fail(u"the saved project does not read back"_s);
        return;
    }
    const std::optional<ProjectSnapshot> again = copy.TakeSnapshot();
    if (!again || again->bytes != bytes)
        Fail(u"the project read back from its saved bytes differs"_s);
}

// Each network is emitted as IL, and its CALL lines must name the labels CalledLabel gives for the
// network's CALL operands, in the same order.
void FollowScenario::CheckCalls(const World& now) {
    CompileErrorList errors;
    IlEmission emission(Document().GetConfigCollection(), Code().GetModelCollection(), OperandContextOf(Document()),
                        errors);
    static const QRegularExpression call(QStringLiteral("^CALL\\s+(\\S+)"));
    for (CLogicProg* unit : Units(true))
        for (qsizetype i = 0; i < unit->GetNetworkCount(); ++i) {
            QStringList expected;
            QStringList texts;
            bool emits = true;
            for (const Operand& operand : OperandsOf(*unit, int(i))) {
                const Meaning meaning = MeaningOf(now, operand.nodeTypeId, operand.paramIndex, operand.box->GetText());
                // A network with any text its element does not take is emitted but not judged,
                // since it need not build.
                emits = emits && meaning.kind != Meaning::Kind::Keep;
                if (operand.nodeTypeId == kCallNode)
                    expected << CalledLabel(meaning, now);
                texts << operand.box->GetText();
            }
            QStringList lines;
            const bool emitted = emission.EmitNetwork(*unit, *unit->GetNetworkAt(i), lines);
            if (!emits)
                continue;
            if (!emitted) {
                Fail(QStringLiteral("network %1 of %2 (%3) does not build")
                         .arg(i + 1)
                         .arg(unit->GetName(), texts.join(u' ')));
                return;
            }
            QStringList called;
            for (const QString& line : lines)
                if (const QRegularExpressionMatch match = call.match(line); match.hasMatch())
                    called << match.captured(1);
            if (called != expected) {
                Fail(QStringLiteral("network %1 of %2 (%3; IL %6) calls %4, not %5")
                         .arg(i + 1)
                         .arg(unit->GetName(), texts.join(u' '), called.join(u','), expected.join(u','),
                              lines.join(u'|')));
                return;
            }
        }
}
