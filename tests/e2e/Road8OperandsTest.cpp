// Road 8: an operand names one thing for the ladder windows, the file and the build. Through the frame, in each display
// mode and in both languages: an alias with ":" is refused, other aliases keep their calls, and a stored one opens as
// it was; a call keeps calling its subroutine while a symbol on its label moves, goes or is renamed, and a label a
// symbol names cannot change; a name goes with its symbol to another address while an address stays; watch rows show
// the symbol their address has now; and the symbol definition dialog refuses in its order, its Escape leaving the
// step it recorded. Each road is saved, opened again and built into its package; the IL listing shows what the calls
// and contacts name.
#include "codegen/BuildPaths.h"
#include "comm/dialogs/CStatusGridCtrl.h"
#include "comm/watchbar/CWatchBar.h"
#include "ladder/CLogicProg.h"
#include "ladder/widgets/CLogicProgView.h"
#include "platform/PromptPort.h"
#include "project/CAddrMonitorTableCollection.h"
#include "project/CProjectManager.h"
#include "project/NameCapture.h"
#include "project/SymbolTableModel.h"
#include "project/symboleditor/CSymbolTableView.h"
#include "shell/BuildCommands.h"
#include "shell/CMainFrame.h"
#include "shell/ProjectContentCommands.h"
#include "shell/SettingsCommands.h"
#include "tests/e2e/LadderSteps.h"
#include "tests/e2e/PlcSteps.h"
#include "tests/e2e/ProjectSteps.h"
#include "tests/e2e/RenameRoad.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/support/EventLoop.h"
#include "tests/support/UserInput.h"

#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Control ids handed to RoadDialog to find the edits and the combo in the unit properties and
// symbol definition dialogs.
constexpr int kAliasEdit = 1045;
constexpr int kAddressCombo = 1054;
constexpr int kAddressEdit = 1314;
constexpr int kSymbolEdit = 1316;
// Message ids loaded through PromptPort::LoadString, listed here beside the ones NameCapture
// declares.
constexpr int kAddressHasSymbol = 156;
constexpr int kSymbolInUse = 157;

// Numbering starts at 1 so that int(item) indexes kItems in NameOf directly, its slot 0 staying
// unused.
enum class Item { Alias = 1, Labels, Move, WatchRows, Definition };

struct Case {
    Item item;
    unsigned mode; // the toolbar's display command
    // Passed to RenameRoad; NameOf reads "Pelmira" as the Chinese run and any other value as the
    // English one.
    const char* library;
};

// Builds the gtest name, for example Item::Labels with kShowBoth and "Dovatel" gives
// "CallsThroughLabels_ShowingBoth_English".
std::string NameOf(const Case& c) {
    static const char* const kItems[] = {
        "", "AliasWithColon", "CallsThroughLabels", "NameFollowsItsSymbol", "WatchRowSymbols", "DefinitionOrder"};
    static const char* const kModes[] = {"Symbols", "Addresses", "Both"};
    // kModes is indexed by the offset of mode from kShowSymbols, so the three display commands
    // must follow one another in the order of kModes.
    return std::string(kItems[int(c.item)]) + "_Showing" + kModes[c.mode - SettingsCommands::kShowSymbols] +
           (c.library == std::string("Pelmira") ? "_Chinese" : "_English");
}

// Lets gtest print a failing parameter by its test name instead of raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << NameOf(c);
}

// Five items, three modes and two libraries give 30 cases, in item-major order.
std::vector<Case> EveryItemModeAndLanguage() {
    std::vector<Case> cases;
    for (const Item item : {Item::Alias, Item::Labels, Item::Move, Item::WatchRows, Item::Definition})
        for (const unsigned mode :
             {SettingsCommands::kShowSymbols, SettingsCommands::kShowAddresses, SettingsCommands::kShowBoth})
            for (const char* library : {"Pelmira", "Dovatel"})
                cases.push_back({item, mode, library});
    return cases;
}

// How the display mode shows an address with its symbol.
QString Shown(unsigned mode, const QString& addr, const QString& symbol) {
    // With no symbol there is nothing to add, so every mode shows the bare address.
    if (symbol.isEmpty() || mode == SettingsCommands::kShowAddresses)
        return addr;
    // For example kShowBoth with "P0" and "A.B" gives "P0:A.B", and kShowSymbols gives "A.B"
    // alone.
    return mode == SettingsCommands::kShowSymbols ? symbol : addr + u':' + symbol;
}

// The operand text at a place of OperandTexts ("MAIN 2.2.1"); empty when there is none.
QString OperandAt(RenameRoad& r, const QString& place) {
    // OperandTexts lists "unit network.element.operand text" entries; the first one at the place
    // wins.
    for (const QString& text : OperandTexts(r.Frame()))
        if (text.startsWith(place + u' '))
            return text.mid(place.size() + 1);
    return {};
}

// The calls of PUMPS: in MAIN, in MIXER and in the locked GUARD.
const QStringList kPumpsCalls{u"MAIN 2.2.1"_s, u"P1 1.2.1"_s, u"P2 2.2.1"_s};

// Checks each place separately, so a failure names the call that differs.
void ExpectCalls(RenameRoad& r, const QStringList& places, const QString& text) {
    for (const QString& place : places)
        EXPECT_EQ(OperandAt(r, place), text) << place.toStdString();
}

// The change the dialog's OK is refused with: `message` shown, nothing changed.
void ExpectRefused(RenameRoad& r, const std::function<void()>& attempt, int message) {
    // Makes sure the expected message has text, so the comparison below cannot pass on an
    // unloadable id.
    ASSERT_FALSE(PromptPort::LoadString(message).isEmpty()) << "no text " << message;
    // Snapshots the operands, the modified flag and the prompt count, so that afterwards exactly
    // one new message and no change can be checked.
    const QStringList operands = OperandTexts(r.Frame());
    const bool modified = r.Document().IsModified();
    const qsizetype shown = r.prompts.Shown().size();
    // The attempt has to answer the message box itself, as Relabel does; this helper only
    // observes.
    attempt();
    EXPECT_EQ(r.MessagesSince(shown), QStringList{PromptPort::LoadString(message)});
    EXPECT_EQ(OperandTexts(r.Frame()), operands);
    EXPECT_EQ(r.Document().IsModified(), modified);
}

// The properties of the subroutine of `entry` given the label `label` from the address list.
void Relabel(RenameRoad& r, const QString& entry, const QString& label, bool refused) {
    // The combo is filled from the address list, so Choose fails when the label is not offered.
    r.ChangeProperties(entry, [&r, label, refused](QDialog& dialog) {
        ASSERT_TRUE(RoadDialog::Choose(dialog, kAddressCombo, label));
        // Queued before OK so that the refusal's message box is answered when it appears.
        if (refused)
            r.prompts.AnswerMessageBox(IDOK);
        RoadDialog::Press(dialog, IDOK);
        // A refused OK leaves the dialog open; Cancel closes it without applying the label.
        if (refused) {
            EXPECT_TRUE(dialog.isVisible());
            RoadDialog::Press(dialog, IDCANCEL);
        }
    });
}

// Saved under another name and opened again: every operand reads as before, and the project builds into its package.
// The IL listing, written then, in one line.
QString SavedReopenedAndBuilt(RenameRoad& r) {
    // Taken before saving, so the reopened project is compared with the state the steps left in
    // memory.
    const QStringList operands = OperandTexts(r.Frame());
    // Saves under a new file, so before.szp stays as the scene wrote it.
    ProjectSteps::SaveAs(*r.app, r.prompts, r.Work(u"changed.szp"_s));
    r.Reopen(u"changed.szp"_s);
    // Settles the reopened windows before their operand texts are read.
    r.Settle();
    EXPECT_EQ(OperandTexts(r.Frame()), operands);
    // The build lines go into the failure message when no package appears.
    const QStringList lines = PlcSteps::Build(*r.app);
    EXPECT_TRUE(QFileInfo::exists(PlcSteps::PackagePath(*r.app))) << lines.join(u'\n').toStdString();
    // The listing is built in a separate run after the package build.
    PlcSteps::RunBuild(*r.app, BuildCommands::kBuildListing);
    // simplified() folds line breaks and runs of blanks into one space, so "LD X0\n  CALL P0" is
    // matched as "LD X0 CALL P0".
    return QString::fromLatin1(ReadFileBytes(BuildPaths::Of(r.Document()).listing)).simplified();
}

// Each missing line is reported with the whole listing.
void ExpectInListing(const QString& listing, const QStringList& lines) {
    for (const QString& line : lines)
        EXPECT_TRUE(listing.contains(line)) << line.toStdString() << " not in " << listing.toStdString();
}

// Every step edits the unit labelled P0, which holds PUMPS when the scene opens.
void AliasWithColon(RenameRoad& r, unsigned mode) {
    r.road.Step("aliases with \":\" refused in the properties of PUMPS, then A.B taken", [&] {
        const qsizetype shown = r.prompts.Shown().size();
        r.ChangeProperties(u"P0:PUMPS"_s, [&r](QDialog& dialog) {
            // A colon in the middle, at the end and at the start are each refused.
            for (const QString& alias : {u"A:B"_s, u"PUMP:"_s, u":PUMP"_s}) {
                // One answer is queued for each refusal before OK is pressed, so three in all.
                r.prompts.AnswerMessageBox(IDOK);
                RoadDialog::Type(dialog, kAliasEdit, alias);
                RoadDialog::Press(dialog, IDOK);
                EXPECT_TRUE(dialog.isVisible()) << alias.toStdString();
            }
            RoadDialog::Type(dialog, kAliasEdit, u"A.B"_s);
            RoadDialog::Press(dialog, IDOK);
        });
        // Loaded outside the dialog driver so that its emptiness can stop the step.
        const QString refusal = PromptPort::LoadString(NameCapture::kAliasHoldsColon);
        ASSERT_FALSE(refusal.isEmpty());
        // Three refusals of the same text and nothing else, not even for the accepted A.B.
        EXPECT_EQ(r.MessagesSince(shown), QStringList(3, refusal));
        EXPECT_EQ(r.Unit(u"P0"_s)->GetName(), u"A.B"_s);
        ExpectCalls(r, kPumpsCalls, Shown(mode, u"P0"_s, u"A.B"_s));
    });
    r.road.Step("then \" PUMP \", blanks and all", [&] {
        r.ChangeProperties(u"P0:A.B"_s, [](QDialog& dialog) {
            RoadDialog::Type(dialog, kAliasEdit, u" PUMP "_s);
            RoadDialog::Press(dialog, IDOK);
        });
        // The blanks are kept in the stored name and are not trimmed.
        EXPECT_EQ(r.Unit(u"P0"_s)->GetName(), u" PUMP "_s);
        ExpectCalls(r, kPumpsCalls, Shown(mode, u"P0"_s, u" PUMP "_s));
    });
    r.road.Step("saved, opened again and built: the calls call P0", [&] {
        const QString listing = SavedReopenedAndBuilt(r);
        // The listing names calls by label, so renaming the alias leaves "CALL P0" in both places.
        ExpectInListing(listing, {u"LD X0 CALL P0"_s, u"LD X1 CALL P0"_s});
    });
    // Only a colon typed in the dialog is refused; a name already stored with one loads and
    // survives OK untouched.
    r.road.Step("a unit stored with \"A:B\" opens with it, and OK with it left as it is passes", [&] {
        ProjectSteps::Close(*r.app);
        // A default scene, except that the subroutine's name is stored as "A:B".
        RenameScene stored;
        stored.pumpsName = u"A:B"_s;
        r.OpenScene(mode, stored, u"stored.szp"_s);
        ASSERT_NE(r.Unit(u"P0"_s), nullptr);
        EXPECT_EQ(r.Unit(u"P0"_s)->GetName(), u"A:B"_s);
        const qsizetype shown = r.prompts.Shown().size();
        // The tree entry is the label, then a colon, then the name, so this reads "P0:A:B".
        r.ChangeProperties(u"P0:A:B"_s, [](QDialog& dialog) { RoadDialog::Press(dialog, IDOK); });
        EXPECT_TRUE(r.MessagesSince(shown).isEmpty());
        EXPECT_EQ(r.Unit(u"P0"_s)->GetName(), u"A:B"_s);
        // Not saved.
        r.prompts.AnswerMessageBox(IDNO);
    });
}

// Runs on the scene with the extra FLAG row on P0, which sits at row 3 of the user table.
void CallsThroughLabels(RenameRoad& r, unsigned mode) {
    // MIXER's only call, in network 3 of the main program.
    const QStringList mixerCall{u"MAIN 3.2.1"_s};
    // A label that a symbol names is refused as a new label, just as when the symbol moves later
    // to P5.
    r.road.Step("PUMPS not relabelled while the symbol FLAG names P0", [&] {
        ExpectCalls(r, kPumpsCalls, Shown(mode, u"P0"_s, u"FLAG"_s));
        ExpectRefused(
            r, [&] { Relabel(r, u"P0:PUMPS"_s, u"P3"_s, true); }, NameCapture::kLabelNamedBySymbol);
    });
    r.road.Step("FLAG moved off P0 to P5: the calls call PUMPS", [&] {
        // Moving FLAG away frees P0, so the calls show PUMPS again without being rewritten.
        r.TypeInTable(3, SymbolTableModel::AddressColumn, u"P5"_s);
        r.Settle();
        ExpectCalls(r, kPumpsCalls, Shown(mode, u"P0"_s, u"PUMPS"_s));
    });
    // P5 is refused while FLAG names it, whereas P3, which no symbol names, is taken and the calls
    // move with the label.
    r.road.Step("PUMPS not relabelled onto P5, which FLAG names; relabelled P3, its calls follow", [&] {
        ExpectRefused(
            r, [&] { Relabel(r, u"P0:PUMPS"_s, u"P5"_s, true); }, NameCapture::kLabelNamedBySymbol);
        Relabel(r, u"P0:PUMPS"_s, u"P3"_s, false);
        ASSERT_NE(r.Unit(u"P3"_s), nullptr);
        ExpectCalls(r, kPumpsCalls, Shown(mode, u"P3"_s, u"PUMPS"_s));
    });
    // A symbol moved onto an existing subroutine's label takes over how its calls are shown.
    r.road.Step("FLAG moved onto MIXER's P1: MIXER's call shows it and MIXER cannot be relabelled", [&] {
        r.TypeInTable(3, SymbolTableModel::AddressColumn, u"P1"_s);
        r.Settle();
        ExpectCalls(r, mixerCall, Shown(mode, u"P1"_s, u"FLAG"_s));
        ExpectRefused(
            r, [&] { Relabel(r, u"P1:MIXER"_s, u"P4"_s, true); }, NameCapture::kLabelNamedBySymbol);
    });
    // The call keeps P1 all along; only its display changes from FLAG_B to MIXER once the row is
    // gone.
    r.road.Step("FLAG renamed FLAG_B, then its row deleted: MIXER's call calls MIXER all along", [&] {
        r.TypeInTable(3, SymbolTableModel::SymbolColumn, u"FLAG_B"_s);
        r.Settle();
        ExpectCalls(r, mixerCall, Shown(mode, u"P1"_s, u"FLAG_B"_s));
        // Deletes row 3, the FLAG_B row, through the user table's cell menu.
        r.ChooseInCellMenu(r.OpenUserTable(), 3, CSymbolTableView::kDeleteSymbols);
        r.Settle();
        ExpectCalls(r, mixerCall, Shown(mode, u"P1"_s, u"MIXER"_s));
    });
    r.road.Step("MIXER relabelled P4: its call follows", [&] {
        Relabel(r, u"P1:MIXER"_s, u"P4"_s, false);
        r.Settle();
        ExpectCalls(r, mixerCall, Shown(mode, u"P4"_s, u"MIXER"_s));
    });
    r.road.Step("saved, opened again and built: the calls call P3 and P4", [&] {
        const QString listing = SavedReopenedAndBuilt(r);
        // PUMPS is called from two places, once on X0 and once on X1, and both now name P3.
        ExpectInListing(listing, {u"LD X0 CALL P3"_s, u"LD X1 CALL P4"_s, u"LD X1 CALL P3"_s});
        EXPECT_FALSE(listing.contains(u"CALL P0"_s)) << listing.toStdString();
        EXPECT_FALSE(listing.contains(u"CALL P1"_s)) << listing.toStdString();
    });
}

// Runs on the default scene, where row 0 is START_A, row 1 STOP_A and row 2 the lamp.
void NameFollowsItsSymbol(RenameRoad& r, unsigned mode) {
    const QStringList startUses{u"MAIN 1.1.1"_s, u"MAIN 2.1.1"_s, u"P0 1.1.1"_s, u"P1 1.1.1"_s, u"P2 1.1.1"_s};
    // Only in symbols mode is an operand stored as the name, so only there does it follow its
    // symbol to the new address.
    const bool byName = mode == SettingsCommands::kShowSymbols;
    // Shown as the name, a use goes with the symbol; shown as the address (alone or with the name), it stays.
    const QString use = byName ? u"START_A"_s : u"X0"_s;
    r.road.Step("STOP_A of the main program's network 1 typed over with M7", [&] {
        // The main program's tree entry is "MAIN:" followed by the name of the first unit.
        CLogicProgView* main = r.OpenUnit(u"MAIN:"_s + r.Units().GetHead()->GetName());
        ASSERT_NE(main, nullptr);
        // Picks the element of network 1 whose first operand shows X0 or START_A in the current
        // mode.
        CLadderNode* element = LadderSteps::Element(*main, 1, Shown(mode, u"X0"_s, u"START_A"_s));
        ASSERT_NE(element, nullptr);
        ASSERT_NE(LadderSteps::EditOperand(*main, *element), nullptr);
        UserInput::TypeOver(u"M7\n"_s);
        ASSERT_TRUE(RunUntilIdle());
        // One undo step is recorded for the typing, and the undo step below takes it back.
        ASSERT_EQ(r.Units().GetHead()->GetCommandManager().GetUndoCount(), 1);
    });
    r.road.Step("START_A moved to X5 and PUMP_RUNNING_LAMP_OUT to Y7 in the table", [&] {
        r.TypeInTable(0, SymbolTableModel::AddressColumn, u"X5"_s);
        r.TypeInTable(2, SymbolTableModel::AddressColumn, u"Y7"_s);
        r.Settle();
        // MAIN 1.1.1 was typed over with M7, so only the other four uses are expected to move.
        ExpectCalls(r, startUses.mid(1), use);
        EXPECT_EQ(OperandAt(r, u"MAIN 1.3.1"_s), byName ? u"PUMP_RUNNING_LAMP_OUT"_s : u"Y0"_s);
    });
    // Row 1 is STOP_A; without an address the symbol no longer stands for X1.
    r.road.Step("STOP_A's address cleared: its uses give way to X1, where a symbol without address names nothing", [&] {
        r.TypeInTable(1, SymbolTableModel::AddressColumn, QString());
        r.Settle();
        // The literal X1 is expected in every mode, since no symbol is left to show beside it.
        ExpectCalls(r, {u"MAIN 1.2.1"_s, u"MAIN 3.1.1"_s, u"P1 2.1.1"_s, u"P2 2.1.1"_s}, u"X1"_s);
    });
    // The undone step brings back the contact in the form it would take if typed now, following
    // START_A in symbols mode.
    r.road.Step("the typing undone: the contact is back as it would be typed now", [&] {
        ASSERT_NE(r.OpenUnit(u"MAIN:"_s + r.Units().GetHead()->GetName()), nullptr);
        ASSERT_TRUE(r.app->ClickMenuCommand(CLogicProgView::kUndo));
        r.Settle();
        // All five uses again, MAIN 1.1.1 included.
        ExpectCalls(r, startUses, use);
    });
    r.road.Step("saved, opened again and built: the names read the symbols' new addresses", [&] {
        const QString listing = SavedReopenedAndBuilt(r);
        // In symbols mode the START_A uses compile to X5 and the lamp's to Y7; otherwise they keep
        // X0 and Y0.
        const QString address = byName ? u"X5"_s : u"X0"_s;
        ExpectInListing(listing, {u"LD %1 OUT Y1"_s.arg(address), u"LD %1 OUT Y3"_s.arg(address),
                                  u"OUT %1"_s.arg(byName ? u"Y7"_s : u"Y0"_s), u"LD X1 CALL P1"_s});
    });
}

// Takes no mode, since the watch grid shows the address and the symbol in separate columns.
void WatchRowSymbols(RenameRoad& r) {
    CStatusGridCtrl* grid = nullptr;
    // Reads the first four rows of the grid as "address symbol", so a row without a symbol ends in
    // a blank, for example "M3 ".
    const auto rows = [&] {
        QStringList shown;
        for (int row = 0; row < 4; ++row)
            shown << grid->model()->index(row, CStatusGridCtrl::AddressColumn).data().toString() + u' ' +
                         grid->model()->index(row, CStatusGridCtrl::SymbolColumn).data().toString();
        return shown;
    };
    // The same four rows, but read from the document's first monitor table, to show that the
    // stored rows follow the grid.
    const auto stored = [&] {
        QStringList held;
        const CAddrMonitorTable& table = *r.Document().GetMonitorTables().Tables.GetAt(0);
        for (int row = 0; row < 4; ++row)
            held << table.Nodes.GetAt(row)->Address + u' ' + table.Nodes.GetAt(row)->Symbol;
        return held;
    };
    r.road.Step("X0, X1, Y0 and M3 watched", [&] {
        // grid is only set here, so rows() must not run before this step.
        PlcSteps::WatchAddresses(*r.app, {u"X0"_s, u"X1"_s, u"Y0"_s, u"M3"_s});
        // Each grid check is made right after the change, with no Settle between them.
        grid = r.Frame().WatchBar()->Grid(0);
        EXPECT_EQ(rows(), (QStringList{u"X0 START_A"_s, u"X1 STOP_A"_s, u"Y0 PUMP_RUNNING_LAMP_OUT"_s, u"M3 "_s}));
    });
    r.road.Step("START_A renamed, STOP_A moved, the lamp's row deleted", [&] {
        r.TypeInTable(0, SymbolTableModel::SymbolColumn, u"START_B"_s);
        EXPECT_EQ(rows()[0], u"X0 START_B"_s);
        // STOP_A leaves X1, so X1's row loses its symbol while the address stays.
        r.TypeInTable(1, SymbolTableModel::AddressColumn, u"X6"_s);
        // The row keeps its address; only the symbol text is emptied.
        EXPECT_EQ(rows()[1], u"X1 "_s);
        r.ChooseInCellMenu(r.OpenUserTable(), 2, CSymbolTableView::kDeleteSymbols);
        EXPECT_EQ(rows(), (QStringList{u"X0 START_B"_s, u"X1 "_s, u"Y0 "_s, u"M3 "_s}));
        EXPECT_EQ(stored(), rows());
    });
    r.road.Step("a CSV import renames X0's symbol and names M3", [&] {
        CSymbolGridCtrl& table = r.OpenUserTable();
        const QString csv = r.Work(u"names.csv"_s);
        // Two rows: X0 is renamed START_C, and M3, which had no symbol, is named LAMP.
        WriteFileBytes(csv, "X0,START_C,\r\nM3,LAMP,\r\n");
        r.prompts.AnswerFileDialog(csv);
        // Answers the import's question with yes; it is queued before the menu command runs.
        r.prompts.AnswerMessageBox(IDYES);
        r.ChooseInCellMenu(table, 3, CSymbolTableView::kImportTable);
        EXPECT_EQ(rows(), (QStringList{u"X0 START_C"_s, u"X1 "_s, u"Y0 "_s, u"M3 LAMP"_s}));
        EXPECT_EQ(stored(), rows());
    });
    r.road.Step("the user table deleted from the tree's menu: the rows keep their addresses, without symbols", [&] {
        // The last symbol table in the list is taken as the user table.
        r.ChooseInTreeMenu(r.Document().GetSymbolTables().GetTables().GetTail()->Name(),
                           ProjectContentCommands::kDeleteSymbolTable);
        EXPECT_EQ(rows(), (QStringList{u"X0 "_s, u"X1 "_s, u"Y0 "_s, u"M3 "_s}));
        EXPECT_EQ(stored(), rows());
    });
    r.road.Step("saved, opened again and built: the rows show the same", [&] {
        const QStringList before = rows();
        SavedReopenedAndBuilt(r);
        // rows() reads through grid, so it is taken again from the reopened frame before
        // comparing.
        grid = r.Frame().WatchBar()->Grid(0);
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(stored(), before);
    });
}

// Typing an unknown name over a contact opens the symbol definition dialog; each refusal is tried
// in this order.
void DefinitionOrder(RenameRoad& r, unsigned mode) {
    CLogicProgView* main = nullptr;
    // The first operand of network `number` of the main program typed over with `typed` and Enter.
    const auto typeOver = [&](int number, const QString& operand, const QString& typed) {
        CLadderNode* element = LadderSteps::Element(*main, number, operand);
        ASSERT_NE(element, nullptr) << operand.toStdString();
        ASSERT_NE(LadderSteps::EditOperand(*main, *element), nullptr);
        UserInput::TypeOver(typed + u'\n');
        ASSERT_TRUE(RunUntilIdle());
    };
    r.road.Step("VALVE typed over network 1's contact: the definition refuses in its order, then takes M9", [&] {
        main = r.OpenUnit(u"MAIN:"_s + r.Units().GetHead()->GetName());
        ASSERT_NE(main, nullptr);
        // Each entry is an address and symbol pair typed into the dialog, with the message its OK
        // must raise.
        const struct {
            const char* address;
            const char* symbol;
            int message;
        } refused[] = {
            {"X1", "SM_RUN", kAddressHasSymbol},
            {"M9", "SM_RUN", NameCapture::kSymbolNamesSystemSymbol},
            {"M9", "STOP_A", kSymbolInUse},
            {"M9", "PUMPS", NameCapture::kSymbolNamesSubroutine},
        };
        const qsizetype shown = r.prompts.Shown().size();
        // The driver is queued before the typing, because the dialog opens while Enter is
        // processed.
        r.prompts.DriveDialog([&](QDialog& dialog) {
            EXPECT_EQ(qobject_cast<QLineEdit*>(RoadDialog::Control(dialog, kSymbolEdit))->text(), u"VALVE"_s);
            for (const auto& c : refused) {
                r.prompts.AnswerMessageBox(IDOK);
                RoadDialog::Type(dialog, kAddressEdit, QString::fromLatin1(c.address));
                RoadDialog::Type(dialog, kSymbolEdit, QString::fromLatin1(c.symbol));
                RoadDialog::Press(dialog, IDOK);
                EXPECT_TRUE(dialog.isVisible()) << c.symbol;
            }
            // A lower-case address is accepted; the contact then shows M9, in upper case.
            RoadDialog::Type(dialog, kAddressEdit, u"m9"_s);
            RoadDialog::Type(dialog, kSymbolEdit, u"VALVE"_s);
            RoadDialog::Press(dialog, IDOK);
        });
        // The typing that opens the dialog the driver above answers.
        typeOver(1, Shown(mode, u"X0"_s, u"START_A"_s), u"VALVE"_s);
        QStringList messages;
        // The messages must appear in the same order as the refused array.
        for (const auto& c : refused) {
            messages << PromptPort::LoadString(c.message);
            EXPECT_FALSE(messages.back().isEmpty()) << c.message;
        }
        EXPECT_EQ(r.MessagesSince(shown), messages);
        r.Settle();
        EXPECT_EQ(OperandAt(r, u"MAIN 1.1.1"_s), Shown(mode, u"M9"_s, u"VALVE"_s));
    });
    r.road.Step("DRAIN typed over network 3's contact, its definition left with Escape: the step and the mark stay",
                [&] {
                    // Saved first so that IsModified starts false and the Escape's effect on it
                    // can be seen.
                    ProjectSteps::SaveAs(*r.app, r.prompts, r.Work(u"defined.szp"_s));
                    ASSERT_FALSE(r.Document().IsModified());
                    const auto undoCount = r.Units().GetHead()->GetCommandManager().GetUndoCount();
                    const QString before = OperandAt(r, u"MAIN 3.1.1"_s);
                    // Escape closes the dialog without defining DRAIN, even though an address was
                    // typed.
                    r.prompts.DriveDialog([](QDialog& dialog) {
                        RoadDialog::Type(dialog, kAddressEdit, u"M10"_s);
                        UserInput::Key(Qt::Key_Escape);
                        EXPECT_TRUE(ProcessEventsUntil([&] { return !dialog.isVisible(); }));
                    });
                    typeOver(3, before, u"DRAIN"_s);
                    EXPECT_EQ(OperandAt(r, u"MAIN 3.1.1"_s), before);
                    // Escape still leaves one undo step recorded and the document marked modified,
                    // while the contact keeps its old text and no symbol is made.
                    EXPECT_EQ(r.Units().GetHead()->GetCommandManager().GetUndoCount(), undoCount + 1);
                    EXPECT_TRUE(r.Document().IsModified());
                    EXPECT_EQ(r.Document().GetSymbolTables().FindSymbolByName(u"DRAIN"_s), nullptr);
                });
    r.road.Step("saved, opened again and built: the contact reads M9",
                [&] { ExpectInListing(SavedReopenedAndBuilt(r), {u"LD M9"_s}); });
}

// Parameterised by Case, which names the item, the display mode and the library.
class Road8OperandsTest : public ::testing::TestWithParam<Case> {};

// Each case opens its own scene, so the five items never share state.
TEST_P(Road8OperandsTest, ThroughTheFrameSavedReopenedAndBuilt) {
    const Case c = GetParam();
    RenameRoad r(c.library);
    RenameScene scene;
    // Only the labels item adds the FLAG row naming P0; the rest use the default scene.
    if (c.item == Item::Labels)
        scene.moreRows = {{u"P0"_s, u"FLAG"_s}};
    r.road.Step("the project opened", [&] { r.OpenScene(c.mode, scene, u"before.szp"_s); });
    // Every item except WatchRows takes the mode for its Shown() expectations.
    switch (c.item) {
    case Item::Alias:
        AliasWithColon(r, c.mode);
        break;
    case Item::Labels:
        CallsThroughLabels(r, c.mode);
        break;
    case Item::Move:
        NameFollowsItsSymbol(r, c.mode);
        break;
    case Item::WatchRows:
        WatchRowSymbols(r);
        break;
    case Item::Definition:
        DefinitionOrder(r, c.mode);
        break;
    }
}

// The name generator reuses NameOf, giving names such as "AliasWithColon_ShowingSymbols_Chinese".
INSTANTIATE_TEST_SUITE_P(EveryItemInEveryModeAndLanguage, Road8OperandsTest,
                         testing::ValuesIn(EveryItemModeAndLanguage()),
                         [](const testing::TestParamInfo<Case>& info) { return NameOf(info.param); });

} // namespace
