// Road 5: the user goes on editing while a build runs. The build reads a copy of the project made as it starts, so
// its package is the package of the project as it stood then (apart from its random bytes: the filler of the upload
// password block, the random IV of the project archive), while the project keeps every edit and stays modified. The
// cross compiler is a stand-in that makes the program image of the C sources it is given, and holds until the test lets
// it go.
#include "codegen/CUserInst.h"
#include "codegen/CodeProjectExtension.h"
#include "codegen/ui/CCodeDoc.h"
#include "codegen/ui/CCodeView.h"
#include "codegen/ui/CCustomEditCtrl.h"
#include "codegen/ui/CodeEditorSet.h"
#include "config/model/CSoftwareConfigCollection.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/CLadderNode.h"
#include "ladder/CLogicProg.h"
#include "ladder/CNetwork.h"
#include "ladder/NodeTypeIds.h"
#include "ladder/dialogs/CComboEdit.h"
#include "ladder/dialogs/CInPlaceCombo.h"
#include "ladder/dialogs/CInPlaceEdit.h"
#include "ladder/widgets/CLogicProgView.h"
#include "platform/PromptPort.h"
#include "project/CProjectManager.h"
#include "project/CSymbolNode.h"
#include "project/PackageHeader.h"
#include "project/SymbolTableModel.h"
#include "project/UploadPasswordBlock.h"
#include "project/symboleditor/CSymbolGridCtrl.h"
#include "project/symboleditor/CSymbolTableView.h"
#include "shell/BuildCommands.h"
#include "shell/CMainFrame.h"
#include "shell/CProjectTreeCtrl.h"
#include "shell/ProjectContentCommands.h"
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/e2e/LadderSteps.h"
#include "tests/e2e/PlcSteps.h"
#include "tests/e2e/ProjectSteps.h"
#include "tests/e2e/Road.h"
#include "tests/e2e/RoadApp.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/UserInput.h"

#include <QDialog>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Ids: kBuildFailed, kUserSourceEntry, kSerialPortsEntry and kPulseMode are string ids for
// PromptPort::LoadString; the others name dialog controls.
constexpr int kBuildFailed = 659;
constexpr int kUserSourceEntry = 703;
constexpr int kLoaderPackage = 1304;
constexpr int kSerialPortsEntry = 695;
constexpr int kUserInstComment = 1250;
constexpr int kUserInstMode = 1055;
constexpr int kPulseMode = 443;
constexpr int kBaudRate = 1050;
// The node type id HoldsCoil looks for in a network's diagram.
constexpr int kCoil = 3;
// Path, inside the program folder, at which SetUp writes the held compiler script.
const QString kCompiler = QStringLiteral("linux/bin/arm-none-linux-gnueabi-gcc-4.3.3");
// Where the upload password block lies in the configuration section: in the program information at its start.
constexpr qsizetype kPasswordBlockOffset = 26;
// The block's byte count, taken from its tuple size so that it follows the type's length.
constexpr qsizetype kPasswordBlockSize = qsizetype(std::tuple_size_v<UploadPasswordBlock>);

// The package with what differs between two builds of one project set to zero: the random filler of the upload
// password block, the project archive (encrypted with a fresh random IV each time; its size stays) and the two
// sections' sums.
QByteArray WithoutRandomBytes(QByteArray package) {
    // Bytes that do not parse as a package come back unchanged, so two such inputs are compared
    // raw.
    std::optional<PackageHeader> header = PackageHeader::FromBytes(package);
    if (!header)
        return package;
    // config is a reference into the parsed header copy; its zeroed Sum reaches the bytes only
    // when the header is written back at the end. With config.Offset 100, bytes 126 to 126 +
    // kPasswordBlockSize - 1 are cleared.
    PackageSlot& config = (*header)[PackageHeader::ConfigBlock];
    package.replace(qsizetype(config.Offset) + kPasswordBlockOffset, kPasswordBlockSize,
                    QByteArray(kPasswordBlockSize, '\0'));
    config.Sum = 0;
    // The archive is overwritten with zeros across its full size, so every later offset stays
    // where it was and only its contents are ignored.
    PackageSlot& archive = (*header)[PackageHeader::ProjectArchive];
    package.replace(qsizetype(archive.Offset), qsizetype(archive.Size), QByteArray(qsizetype(archive.Size), '\0'));
    archive.Sum = 0;
    package.replace(0, PackageHeader::kSize, header->ToBytes());
    return package;
}

// The stand-in compiler: it tells the test that it holds, waits for a line on the FIFO, then writes the C files
// among its arguments into its output, the program image.
QByteArray HeldCompiler(const QString& heldMarker, const QString& fifo) {
    // The script takes the argument after -o as its output, creates heldMarker, blocks reading a
    // line from the FIFO, then truncates the output and appends every .c or .C argument to it. The
    // program image is therefore the concatenated C sources, which is why typed C text can be
    // found in it later.
    return QByteArrayLiteral("#!/bin/sh\n"
                             "out=; previous=\n"
                             "for argument in \"$@\"; do\n"
                             "  [ \"$previous\" = -o ] && out=$argument\n"
                             "  previous=$argument\n"
                             "done\n"
                             ": > '") +
           QFile::encodeName(heldMarker) + QByteArrayLiteral("'\nread release < '") + QFile::encodeName(fifo) +
           QByteArrayLiteral("'\n"
                             ": > \"$out\"\n"
                             "for argument in \"$@\"; do\n"
                             "  case \"$argument\" in *.c|*.C) cat \"$argument\" >> \"$out\";; esac\n"
                             "done\n");
}

class Road5EditsDuringABuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The FIFO lives in the control temporary directory, which is removed with the fixture;
        // mode 0600 lets only this user open it.
        ASSERT_EQ(::mkfifo(QFile::encodeName(Fifo()).constData(), 0600), 0);
        folder.Write(kCompiler, HeldCompiler(HeldMarker(), Fifo()));
        QFile compiler(folder.File(kCompiler));
        // Without the owner's execute bit the build could not run the script.
        ASSERT_TRUE(compiler.setPermissions(compiler.permissions() | QFileDevice::ExeOwner));
    }

    // A compiler still held when a road stops is let go, so that the program can end.
    void TearDown() override {
        // O_NONBLOCK makes the open fail at once when no compiler is reading, so TearDown never
        // waits; when one is held, the line lets it finish.
        const int fifo = ::open(QFile::encodeName(Fifo()).constData(), O_WRONLY | O_NONBLOCK);
        if (fifo >= 0) {
            (void)!::write(fifo, "go\n", 3);
            ::close(fifo);
        }
    }

    QString HeldMarker() const { return control.filePath(QStringLiteral("held")); }
    QString Fifo() const { return control.filePath(QStringLiteral("release")); }

    // The compile command, from the menu; returns once the compiler holds, the build's C source written.
    void StartHeldBuild() {
        // The marker is removed first, so the wait below only sees this build's compiler.
        QFile::remove(HeldMarker());
        // Output count before the build, so ReleaseAndFinish returns only the lines this build
        // added.
        m_linesBefore = app.OutputLines().size();
        ASSERT_TRUE(app.ClickMenuCommand(BuildCommands::kCompile)) << "no enabled entry for the compile command";
        ASSERT_TRUE(ProcessEventsUntil([&] { return QFile::exists(HeldMarker()); }, std::chrono::minutes(2)))
            << "the compiler never ran";
    }
    // Lets the compiler go and waits for the build's end; the lines the build added.
    QStringList ReleaseAndFinish() {
        // The blocking write-open in ReleaseCompiler needs a compiler reading the FIFO; call this
        // only after StartHeldBuild has seen the marker.
        ReleaseCompiler();
        CProjectManager& document = app.Frame().GetDocument();
        EXPECT_TRUE(ProcessEventsUntil([&] { return !document.IsBuildRunning(); }, std::chrono::minutes(2)));
        // The build may end before its last output line appears, so the wait also needs at least
        // one new line.
        EXPECT_TRUE(ProcessEventsUntil([&] { return app.OutputLines().size() > m_linesBefore; }));
        return app.OutputLines().mid(m_linesBefore);
    }
    QByteArray Package() { return ReadFileBytes(PlcSteps::PackagePath(app)); }

    CodeProjectExtension& Code() const { return *app.Frame().GetCodeExtension(); }
    // Unit 0 is the unit the ladder steps edit and unit 1 the one the coil is dropped into.
    CLogicProg* Unit(int index) const { return Code().GetProgramUnits().GetUnits().GetAt(index); }
    CUserInst* Ramp() const { return Code().GetUserCode().UserInsts().FindByName(QStringLiteral("RAMP")); }
    // The first table that is not a system table, or nullptr when the project has none.
    CSymbolTable* UserTable() const {
        for (CSymbolTable* table : app.Frame().GetDocument().GetSymbolTables().GetTables())
            if (!table->IsSystem())
                return table;
        return nullptr;
    }
    const CSymbolNode* Symbol(const QString& name) const {
        return app.Frame().GetDocument().GetSymbolTables().FindSymbolByName(name);
    }

    // The program starts, and a new project on the QL5-40MT, whose compiler the test holds.
    void StartWithANewProject() {
        road.Step("start", [&] {
            ASSERT_TRUE(app.Started());
            app.Frame().resize(1280, 900);
        });
        road.Step("new project on QL5-40MT",
                  [&] { ProjectSteps::NewProject(app, prompts, QStringLiteral("QL5-40MT")); });
    }
    // "int edited;" typed on a line of its own at the end of USER.C, opened from the project tree.
    void TypeIntoUserSource() {
        QTreeWidgetItem* entry = app.TreeItem(PromptPort::LoadString(kUserSourceEntry));
        ASSERT_NE(entry, nullptr);
        app.ClickTreeItem(*entry);
        CCodeView* code = nullptr;
        // Polled until the active document is a code view whose document title starts with USER.C,
        // because the window may open after the click returns.
        ASSERT_TRUE(ProcessEventsUntil([&] {
            code = qobject_cast<CCodeView*>(app.ActiveDocument());
            return code && code->GetDocument().GetTitle().startsWith(QStringLiteral("USER.C"));
        }));
        UserInput::Click(UserInput::ScreenPoint(*code->GetEditCtrl().viewport()));
        // Ctrl+End moves the caret to the end; the leading and trailing newlines put the
        // declaration on a line of its own.
        UserInput::Key(Qt::Key_End, Qt::ControlModifier);
        UserInput::Type(QStringLiteral("\nint edited;\n"));
        EXPECT_TRUE(code->GetEditCtrl().text().contains(QStringLiteral("int edited;")));
    }
    // Lets a holding compiler go on.
    void ReleaseCompiler() {
        // Opening a FIFO for writing blocks until a reader is present; the line is written before
        // the QFile closes at the end of the function.
        QFile fifo(Fifo());
        ASSERT_TRUE(fifo.open(QIODevice::WriteOnly));
        fifo.write("go\n");
    }

    // The window of the unit from a double click on its entry in the project tree.
    CLogicProgView* OpenUnit(const CLogicProg& unit) {
        // Tree entries for units are labelled with the unit's address label, a colon and its name.
        QTreeWidgetItem* entry = app.TreeItem(unit.GetAddressLabel() + u':' + unit.GetName());
        if (!entry) {
            ADD_FAILURE() << "no tree entry for " << unit.GetName().toStdString();
            return nullptr;
        }
        app.ClickTreeItem(*entry, Qt::LeftButton, true);
        CLogicProgView* view = nullptr;
        EXPECT_TRUE(ProcessEventsUntil([&] {
            view = LadderSteps::FrontView(app);
            return view && view->GetUnit() == &unit;
        }));
        return view;
    }
    // The user table's window from a double click on its entry in the project tree.
    CSymbolTableView* OpenUserTable() {
        // Without a user table there is no entry to look for, and the road is marked failed rather
        // than dereferencing null.
        QTreeWidgetItem* entry = UserTable() ? app.TreeItem(UserTable()->Name()) : nullptr;
        if (!entry) {
            ADD_FAILURE() << "the user table is not in the project tree";
            return nullptr;
        }
        app.ClickTreeItem(*entry, Qt::LeftButton, true);
        return qobject_cast<CSymbolTableView*>(app.ActiveDocument());
    }
    static void TypeCell(CSymbolGridCtrl& grid, int row, int column, const QString& text) {
        TypeIntoCell(grid, grid.model()->index(row, column), text);
    }
    // A click on the row's first cell, then the command from the table's context menu.
    void RowCommand(CSymbolGridCtrl& grid, int row, unsigned command) {
        // Centre of the row's first cell in screen coordinates; the left click selects the row
        // before the right click opens the context menu.
        const QPoint cell =
            UserInput::ScreenPoint(*grid.viewport(), grid.visualRect(grid.model()->index(row, 0)).center());
        UserInput::Click(cell);
        EXPECT_TRUE(app.ChooseContextEntry([&] { UserInput::Click(cell, Qt::RightButton); }, command))
            << "no entry " << command << " in the table's context menu";
    }
    // Where the operand or title text is drawn in the view's viewport.
    template <class Editor> static Editor* OpenEditor(CLogicProgView& view) {
        // The first visible editor among the viewport's children; hidden editors are skipped, and
        // nullptr means none is open.
        for (Editor* editor : view.viewport()->findChildren<Editor*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }
    static bool HoldsCoil(CNetwork& network) {
        for (const CLadderNode* node : network.GetDiagram().GetNodes())
            if (node->GetNodeTypeId() == kCoil)
                return true;
        return false;
    }
    // The instruction library's entry of a coil, dragged onto the junction of the unit's first, empty network.
    void DropCoil(CLogicProgView& view) {
        QTreeWidgetItem* coil = app.TreeItem(QStringLiteral("OUT:输出线圈"));
        ASSERT_NE(coil, nullptr) << "no OUT in the instruction library";
        const std::unique_ptr<QMimeData> data = app.Frame().ProjectTree()->DragDataFor(*coil);
        ASSERT_NE(data, nullptr);
        CLadderNode* slot = nullptr;
        // The loop does not stop early, so with several junctions the last one listed is the drop
        // target.
        for (CLadderNode* node : view.GetUnit()->GetNetworkAt(0)->GetDiagram().GetNodes())
            if (node->GetNodeTypeId() == NodeTypeId::Junction)
                slot = node;
        ASSERT_NE(slot, nullptr);
        const QPoint at = LadderSteps::ViewportRect(view, *slot).center();
        // Enter, move and drop are sent in that order, each synchronously, with one mime data
        // object that outlives all three events.
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &drop);
    }

    QTemporaryDir control;
    E2eProgramFolder folder;
    ScriptedPrompts prompts;
    RoadApp app{folder};
    Road road;

private:
    qsizetype m_linesBefore = 0;
};

TEST_F(Road5EditsDuringABuildTest, EditsWhileTheCompilerRunsReachNeitherThePackageNorGetLost) {
    QByteArray atTheStart;
    CLogicProgView* view = nullptr;
    // Snapshot taken in the configuration step; it lets the last step check that the baud rate
    // change persisted.
    SystemConfigBlock blockBefore;
    StartWithANewProject();
    road.Step("LD X0, OUT Y0 and LD X1, OUT Y1 typed into the main program", [&] {
        view = LadderSteps::FrontView(app);
        ASSERT_NE(view, nullptr);
        LadderSteps::TypeRung(*view, 1, {QStringLiteral("LD X0"), QStringLiteral("OUT Y0")});
        LadderSteps::TypeRung(*view, 2, {QStringLiteral("LD X1"), QStringLiteral("OUT Y1")});
    });
    road.Step("symbol 启动 for X0", [&] {
        CSymbolTableView* table = OpenUserTable();
        ASSERT_NE(table, nullptr);
        TypeCell(*table->GetGrid(), 0, SymbolTableModel::AddressColumn, QStringLiteral("X0"));
        TypeCell(*table->GetGrid(), 0, SymbolTableModel::SymbolColumn, QStringLiteral("启动"));
        EXPECT_TRUE(ProcessEventsUntil([&] { return Symbol(QStringLiteral("启动")) != nullptr; }));
    });
    road.Step("user instruction RAMP", [&] {
        ProjectSteps::NewUserInstruction(app, prompts, QStringLiteral("RAMP"));
        ASSERT_NE(Ramp(), nullptr);
    });
    road.Step("allow the upload: the package carries the project file",
              [&] { PlcSteps::AllowUpload(app, prompts, QStringLiteral("1234")); });
    road.Step("save as", [&] { ProjectSteps::SaveAs(app, prompts, folder.WorkPath(QStringLiteral("plant.szp"))); });
    // This first build without edits gives the baseline package; it must carry a project archive,
    // because the archive is part of what WithoutRandomBytes blanks.
    road.Step("a build without edits: the package of the project as it stands", [&] {
        StartHeldBuild();
        const QStringList lines = ReleaseAndFinish();
        EXPECT_FALSE(lines.contains(PromptPort::LoadString(kBuildFailed))) << lines.join(u'\n').toStdString();
        atTheStart = Package();
        const std::optional<PackageHeader> header = PackageHeader::FromBytes(atTheStart);
        ASSERT_TRUE(header.has_value()) << "no package";
        EXPECT_GT((*header)[PackageHeader::ProjectArchive].Size, 0u) << "the package carries no project file";
    });

    // While the compiler is held only compile and download are greyed; the two project content
    // commands stay enabled, and the project is still unmodified.
    road.Step("the next build holds in its compiler; only the build and download commands are greyed", [&] {
        StartHeldBuild();
        for (const unsigned id : {BuildCommands::kCompile, BuildCommands::kDownload})
            EXPECT_FALSE(app.Frame().Router().Update(id).IsEnabled()) << id;
        for (const unsigned id :
             {unsigned(ProjectContentCommands::kNewUserInst), unsigned(ProjectContentCommands::kInsertSubroutine)})
            EXPECT_TRUE(app.Frame().Router().Update(id).IsEnabled()) << id;
        EXPECT_FALSE(app.Frame().GetDocument().IsModified());
    });
    road.Step("ladder: Ctrl+A and Delete (one empty network stays), then LD X5, OUT Y5 typed into it", [&] {
        view = OpenUnit(*Unit(0));
        ASSERT_NE(view, nullptr);
        UserInput::Click(UserInput::ScreenPoint(*view->viewport()));
        UserInput::Key(Qt::Key_A, Qt::ControlModifier);
        // OK is queued before the keys so that the prompt raised by Delete is answered.
        prompts.AnswerMessageBox(IDOK);
        UserInput::Key(Qt::Key_Delete);
        // Deleting everything leaves one empty network, which Rungs reports as a single empty
        // string.
        ASSERT_EQ(LadderSteps::Rungs(*Unit(0)), QStringList{QString()});
        LadderSteps::TypeRung(*view, 1, {QStringLiteral("LD X5"), QStringLiteral("OUT Y5")});
    });
    road.Step("ladder: the operand editor makes X5 X6", [&] {
        CLadderNode* element = LadderSteps::Element(*view, 1, QStringLiteral("X5"));
        ASSERT_NE(element, nullptr);
        CInPlaceCombo* combo = LadderSteps::EditOperand(*view, *element);
        ASSERT_NE(combo, nullptr) << "no operand editor";
        // The trailing newline commits the operand.
        UserInput::TypeOver(QStringLiteral("X6\n"));
        EXPECT_NE(LadderSteps::Element(*view, 1, QStringLiteral("X6")), nullptr);
    });
    road.Step("ladder: the network title's editor", [&] {
        CTextBox& title = Unit(0)->GetNetworkAt(0)->GetTitle();
        UserInput::Click(UserInput::ScreenPoint(*view->viewport(), LadderSteps::TextPoint(*view, title)));
        ASSERT_NE(OpenEditor<CInPlaceEdit>(*view), nullptr) << "no title editor";
        UserInput::TypeOver(QStringLiteral("Tank\n"));
        EXPECT_EQ(title.GetText(), QStringLiteral("Tank"));
    });
    road.Step("ladder: OUT dragged from the instruction library into the subroutine", [&] {
        CLogicProgView* sub = OpenUnit(*Unit(1));
        ASSERT_NE(sub, nullptr);
        DropCoil(*sub);
        EXPECT_TRUE(HoldsCoil(*Unit(1)->GetNetworkAt(0)));
    });
    road.Step("symbol table: a cell, a row inserted, the row of 启动 deleted", [&] {
        CSymbolTableView* table = OpenUserTable();
        ASSERT_NE(table, nullptr);
        CSymbolGridCtrl& grid = *table->GetGrid();
        TypeCell(grid, 1, SymbolTableModel::AddressColumn, QStringLiteral("M3"));
        TypeCell(grid, 1, SymbolTableModel::SymbolColumn, QStringLiteral("水泵"));
        // Inserting at row 0 moves 启动 from row 0 to row 1 and 水泵 to row 2, so deleting row 1
        // removes 启动.
        RowCommand(grid, 0, CSymbolTableView::kInsertSymbol);
        RowCommand(grid, 1, CSymbolTableView::kDeleteSymbols);
        EXPECT_EQ(Symbol(QStringLiteral("启动")), nullptr);
    });
    road.Step("configuration sheet: the serial page's baud rate", [&] {
        blockBefore = app.Frame().GetDocument().GetSystemConfig().Block();
        QTreeWidgetItem* serial = app.TreeItem(PromptPort::LoadString(kSerialPortsEntry));
        ASSERT_NE(serial, nullptr);
        bool chosen = false;
        // Registered before the click opens the sheet; the driver picks 38400 and presses OK.
        prompts.DriveDialog([&](QDialog& sheet) {
            chosen = RoadDialog::Choose(sheet, kBaudRate, QStringLiteral("38400"));
            RoadDialog::Press(sheet, IDOK);
        });
        app.ClickTreeItem(*serial, Qt::LeftButton, true);
        EXPECT_TRUE(chosen);
        EXPECT_NE(app.Frame().GetDocument().GetSystemConfig().Block(), blockBefore);
    });
    road.Step("user instruction properties: comment and pulse mode", [&] {
        QTreeWidgetItem* entry = app.TreeItem(QStringLiteral("RAMP:"));
        ASSERT_NE(entry, nullptr);
        app.ClickTreeItem(*entry);
        prompts.DriveDialog([](QDialog& dialog) {
            RoadDialog::Type(dialog, kUserInstComment, QStringLiteral("ramp up"));
            EXPECT_TRUE(RoadDialog::Choose(dialog, kUserInstMode, PromptPort::LoadString(kPulseMode)));
            RoadDialog::Press(dialog, IDOK);
        });
        ASSERT_TRUE(app.ChooseContextEntry([&] { app.ClickTreeItem(*entry, Qt::RightButton); },
                                           ProjectContentCommands::kUserInstProperties));
        EXPECT_EQ(Ramp()->GetComment(), QStringLiteral("ramp up"));
    });
    road.Step("C code editor: a line typed into USER.C", [&] { TypeIntoUserSource(); });

    // Both packages go through WithoutRandomBytes; any other byte that differs means edits made
    // during the build reached its package.
    road.Step("the compiler goes on: the package is the one of the project at the build's start", [&] {
        const QStringList lines = ReleaseAndFinish();
        EXPECT_FALSE(lines.contains(PromptPort::LoadString(kBuildFailed))) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(WithoutRandomBytes(Package()) == WithoutRandomBytes(atTheStart))
            << "the package differs from the one of the project at the start";
    });
    road.Step("the project holds every edit and is modified", [&] {
        CProjectManager& document = app.Frame().GetDocument();
        EXPECT_TRUE(document.IsModified());
        // The rung as typed and then edited: X5 changed to X6, Y5 kept.
        EXPECT_EQ(LadderSteps::Rungs(*Unit(0)), QStringList{QStringLiteral("LD(X6) OUT(Y5)")});
        EXPECT_EQ(Unit(0)->GetNetworkAt(0)->GetTitle().GetText(), QStringLiteral("Tank"));
        EXPECT_TRUE(HoldsCoil(*Unit(1)->GetNetworkAt(0)));
        const CSymbolNode* pump = Symbol(QStringLiteral("水泵"));
        ASSERT_NE(pump, nullptr);
        EXPECT_EQ(pump->Addr(), QStringLiteral("M3"));
        EXPECT_EQ(Symbol(QStringLiteral("启动")), nullptr);
        EXPECT_NE(document.GetSystemConfig().Block(), blockBefore);
        EXPECT_EQ(Ramp()->GetComment(), QStringLiteral("ramp up"));
        EXPECT_TRUE(Ramp()->IsPulse());
        const CCodeView* code =
            app.Frame().CodeEditors().FindEditor(Code().GetUserCode().CodeProgs().FindByName(QStringLiteral("USER.C")));
        ASSERT_NE(code, nullptr);
        EXPECT_TRUE(code->GetEditCtrl().text().contains(QStringLiteral("int edited;")));
    });
}

// A download whose build ran while the user edited: the edits are saved and built before the loader opens, so the
// loader sends the edited project.
TEST_F(Road5EditsDuringABuildTest, ADownloadAfterEditsDuringItsBuildSendsTheEditedProject) {
    bool loaderShown = false;
    QByteArray loaderPackage;
    StartWithANewProject();
    road.Step("LD X0, OUT Y0 typed into the main program", [&] {
        CLogicProgView* view = LadderSteps::FrontView(app);
        ASSERT_NE(view, nullptr);
        LadderSteps::TypeRung(*view, 1, {QStringLiteral("LD X0"), QStringLiteral("OUT Y0")});
    });
    road.Step("save as", [&] { ProjectSteps::SaveAs(app, prompts, folder.WorkPath(QStringLiteral("plant.szp"))); });
    road.Step("download: the project is built first, and its compiler holds", [&] {
        prompts.DriveDialog([&](QDialog& loader) {
            loaderShown = true;
            // The package is read the moment the loader shows, before reject closes it, so it is
            // what the loader would have sent.
            auto* package = loader.findChild<QLineEdit*>(QStringLiteral("c%1").arg(kLoaderPackage));
            ASSERT_NE(package, nullptr);
            loaderPackage = ReadFileBytes(package->text());
            loader.reject();
        });
        QFile::remove(HeldMarker());
        ASSERT_TRUE(app.ClickMenuCommand(BuildCommands::kDownload)) << "no enabled download entry";
        ASSERT_TRUE(ProcessEventsUntil([&] { return QFile::exists(HeldMarker()); }, std::chrono::minutes(2)))
            << "the compiler never ran";
    });
    road.Step("C code editor: a line typed into USER.C while the compiler holds", [&] { TypeIntoUserSource(); });
    road.Step("the compiler goes on: the edited project is saved and built again before the loader opens", [&] {
        // The marker is removed before the release, so the wait below tells a second compile
        // (marker back) from the loader opening.
        QFile::remove(HeldMarker());
        ReleaseCompiler();
        ASSERT_TRUE(
            ProcessEventsUntil([&] { return loaderShown || QFile::exists(HeldMarker()); }, std::chrono::minutes(2)));
        // A second compile has to come before the loader; if the loader came first, it showed the
        // package built before the edit.
        ASSERT_FALSE(loaderShown) << "the loader opened on the package of the project before the edit";
        // False here shows the edited project was saved before it was built again.
        EXPECT_FALSE(app.Frame().GetDocument().IsModified());
        // Lets the second compile finish; only then may the loader open.
        ReleaseCompiler();
        ASSERT_TRUE(ProcessEventsUntil([&] { return loaderShown; }, std::chrono::minutes(2))) << "no loader";
    });
    road.Step("the loader's package holds the edit", [&] {
        const std::optional<PackageHeader> header = PackageHeader::FromBytes(loaderPackage);
        ASSERT_TRUE(header.has_value()) << "no package";
        const PackageSlot& image = (*header)[PackageHeader::ProgramImage];
        // Because the image is the concatenated C sources, the typed declaration shows up in the
        // image slot only if the edited USER.C was built.
        EXPECT_TRUE(loaderPackage.mid(qsizetype(image.Offset), qsizetype(image.Size)).contains("int edited;"));
    });
}

} // namespace
