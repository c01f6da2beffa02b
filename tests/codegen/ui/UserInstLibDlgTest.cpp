/*
 * Drives the user instruction library dialog in export and import mode. Export lists the project's
 * instructions sorted by name and writes the checked ones to a library file; import reads a file,
 * lists its instructions and adds the checked ones to the project with free ids and registered
 * types. The helpers build instructions with fixed function names, write library files into a
 * temporary folder, check list rows by clicking their boxes and read back the list and the
 * project's names and ids.
 */
#include "codegen/UserInstLibrary.h"
#include "codegen/ui/CUserInstLibDlg.h"
#include "tests/codegen/UserInstFixtures.h"
#include "tests/codegen/ui/UserCodeDialogTest.h"
#include "tests/project/WithoutPermissionOverride.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

using namespace UserInstFixtures;

namespace {

constexpr int kList = 1048;
constexpr int kSelectAll = 1286;
constexpr int kSelectNone = 1287;

// The number is padded to eight digits with zeros: 1 gives
// USER_FUN_00000001_2222_3333_4444_555555555555, so equal numbers give equal function names.
QString FunctionName(int n) {
    return QStringLiteral("USER_FUN_%1_2222_3333_4444_555555555555").arg(n, 8, 10, QLatin1Char('0'));
}

class UserInstLibDlgTest : public UserCodeDialogTest {
protected:
    CUserInst& AddInst(const char* name, const char* comment, int n) {
        // The id is 2000 plus n, so n 1 gives id 2001.
        auto inst = MakeInst(QString::fromLatin1(name), 2000 + n);
        inst->SetComment(QString::fromLatin1(comment));
        inst->SetFunctionName(FunctionName(n));
        return *project.Insts().Insts().AddTail(std::move(inst));
    }
    static QStringList Lines(QDialog& dialog) {
        QStringList lines;
        auto* list = Control<QListWidget>(dialog, kList);
        for (int row = 0; row < list->count(); ++row)
            lines << list->item(row)->text();
        return lines;
    }
    // Each click toggles the box, so a row must be unchecked before it is checked here.
    static void Check(QDialog& dialog, int row) {
        auto* list = Control<QListWidget>(dialog, kList);
        QListWidgetItem* item = list->item(row);
        const QRect box = list->visualItemRect(item);
        // The check box sits at the left of the line.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(box.left() + box.height() / 2, box.center().y()));
        EXPECT_EQ(item->checkState(), Qt::Checked) << item->text().toStdString();
    }
    // The file is closed when it goes out of scope at return, so the library is complete before
    // the path is used.
    QString WriteLibrary(const QString& fileName, std::vector<CUserInst*> insts) {
        const QString path = m_folder.filePath(fileName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        UserInstLibrary::Write(file, insts);
        return path;
    }
    QStringList ProjectNames() {
        QStringList names;
        for (const CUserInst* inst : project.Insts().Insts())
            names << QStringLiteral("%1:%2").arg(inst->GetName()).arg(inst->GetId());
        return names;
    }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(UserInstLibDlgTest, ExportWritesTheCheckedInstructionsInTheListsSortedOrder) {
    AddInst("Ramp", "up", 1);
    AddInst("Hold", "keep", 2);
    AddInst("Blink", "", 3);
    const QString path = m_folder.filePath(QStringLiteral("lib.uInstlib"));
    CUserInstLibDlg dlg(m_resources, CUserInstLibDlg::Export, path, project.Code());
    m_prompts.DriveDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("用户自定义指令库"));
        // Rows read name:comment and are sorted by name, whatever the order of adding.
        EXPECT_EQ(Lines(dialog), (QStringList{"Blink:", "Hold:keep", "Ramp:up"}));
        // Rows 2 and 1 are Ramp and Hold; the file holds them in list order, Hold before Ramp, not
        // in the order they were checked.
        Check(dialog, 2);
        Check(dialog, 1);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const CObjectList<CUserInst> read = UserInstLibrary::Read(file);
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetAt(0)->GetName(), QStringLiteral("Hold"));
    EXPECT_EQ(read.GetAt(1)->GetName(), QStringLiteral("Ramp"));
    EXPECT_EQ(read.GetAt(1)->GetFunctionName(), FunctionName(1));
}

TEST_F(UserInstLibDlgTest, AnExportThatCannotBeWrittenSaysSoAndStaysOpen) {
    AddInst("Ramp", "", 1);
    const QString folder = m_folder.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The folder is made read-only for its owner so writing the library inside it fails.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    const WithoutPermissionOverride asUser;
    const QString path = folder + QStringLiteral("/lib.uInstlib");
    CUserInstLibDlg dlg(m_resources, CUserInstLibDlg::Export, path, project.Code());
    m_prompts.DriveDialog([&](QDialog& dialog) {
        m_prompts.AnswerMessageBox(IDOK);
        Click(dialog, kSelectAll);
        Click(dialog, IDOK);
        EXPECT_TRUE(dialog.isVisible());
        // The failed write shows the access message with the native path and keeps the dialog
        // open, and no file is left behind.
        EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("无法访问文件 ") + QDir::toNativeSeparators(path)))
            << LastMessage().toStdString();
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(QFile::exists(path));
    // Write permission is given back before the temporary folder is cleaned up.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(UserInstLibDlgTest, ImportAddsTheCheckedInstructionsWithFreeIdsRegistered) {
    // Ramp takes id 2001 while the library's three instructions carry ids 2001 to 2003, so ids
    // must be reassigned on import.
    AddInst("Ramp", "", 1);
    auto hold = MakeInst(QStringLiteral("Hold"), 2001);
    hold->SetFunctionName(FunctionName(7));
    auto blink = MakeInst(QStringLiteral("Blink"), 2002);
    blink->SetFunctionName(FunctionName(8));
    auto skip = MakeInst(QStringLiteral("Skip"), 2003);
    skip->SetFunctionName(FunctionName(9));
    const QString path = WriteLibrary(QStringLiteral("lib.uInstlib"), {hold.get(), blink.get(), skip.get()});

    CUserInstLibDlg dlg(m_resources, CUserInstLibDlg::Import, path, project.Code());
    m_prompts.DriveDialog([](QDialog& dialog) {
        EXPECT_EQ(Lines(dialog), (QStringList{"Blink:", "Hold:", "Skip:"}));
        // Select all then none clears every box, so the two clicks below check Blink and Hold.
        Click(dialog, kSelectAll);
        Click(dialog, kSelectNone);
        Check(dialog, 0);
        Check(dialog, 1);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Imported in list order onto the next free ids: Blink gets 2002 and Hold 2003, and 2003 is
    // registered in the catalog.
    EXPECT_EQ(ProjectNames(), (QStringList{"Ramp:2001", "Blink:2002", "Hold:2003"}));
    EXPECT_NE(project.Catalogs().InstTypeTable.FindInstType(2003), nullptr);
}

TEST_F(UserInstLibDlgTest, AnImportThatClashesImportsNothing) {
    AddInst("Ramp", "", 1);
    // The library's Ramp clashes by name; Copy uses function number 1, the same function name as
    // the project's Ramp.
    auto ramp = MakeInst(QStringLiteral("Ramp"), 2001);
    ramp->SetFunctionName(FunctionName(7));
    auto copy = MakeInst(QStringLiteral("Copy"), 2002);
    copy->SetFunctionName(FunctionName(1));
    const struct {
        const char* name;
        CUserInst* inst;
        QString message;
    } cases[] = {
        {"name", ramp.get(), QStringLiteral("导入指令：Ramp 与工程内指令同名，请取消选择或将工程内指令删除后再试！")},
        {"function", copy.get(),
         QStringLiteral("导入指令：Copy 的函数名与工程内或其他所选指令的函数名相同，请取消选择！")},
    };
    for (const auto& c : cases) {
        const QString path = WriteLibrary(QString::fromLatin1(c.name), {c.inst});
        CUserInstLibDlg dlg(m_resources, CUserInstLibDlg::Import, path, project.Code());
        m_prompts.DriveDialog([&](QDialog& dialog) {
            m_prompts.AnswerMessageBox(IDOK);
            Click(dialog, kSelectAll);
            Click(dialog, IDOK);
            EXPECT_TRUE(dialog.isVisible()) << c.name;
            Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(LastMessage(), c.message) << c.name;
        // Each clash is a warning, the dialog stays open, and cancelling leaves only the project's
        // Ramp.
        EXPECT_EQ(m_prompts.Shown().back().Icon(), unsigned{MB_ICONWARNING}) << c.name;
        EXPECT_EQ(ProjectNames(), QStringList{"Ramp:2001"}) << c.name;
    }
}

TEST_F(UserInstLibDlgTest, ADamagedOrUnreadableLibraryListsNothing) {
    auto ramp = MakeInst(QStringLiteral("Ramp"), 2001);
    const QString whole = WriteLibrary(QStringLiteral("whole"), {ramp.get()});
    QFile wholeFile(whole);
    ASSERT_TRUE(wholeFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = wholeFile.readAll();
    const auto write = [&](const char* name, const QByteArray& content) {
        QFile file(m_folder.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    };
    // Cases: the library missing its last five bytes, the library with its first eight bytes
    // replaced by another tag, and a folder in place of a file.
    const struct {
        const char* name;
        QString path;
        QString message;
    } cases[] = {
        {"truncated", write("truncated", bytes.left(bytes.size() - 5)), QStringLiteral("文件格式错误！")},
        {"wrong magic", write("magic", QByteArray("uInstLIB") + bytes.mid(8)), QStringLiteral("文件格式错误！")},
        {"a folder", m_folder.path(),
         QStringLiteral("无法访问文件 %1：不是普通文件").arg(QDir::toNativeSeparators(m_folder.path()))},
    };
    for (const auto& c : cases) {
        // Answered before constructing, since the dialog reads the file and shows the error while
        // it is made.
        m_prompts.AnswerMessageBox(IDOK);
        CUserInstLibDlg dlg(m_resources, CUserInstLibDlg::Import, c.path, project.Code());
        EXPECT_EQ(LastMessage(), c.message) << c.name;
        m_prompts.DriveDialog([&](QDialog& dialog) {
            EXPECT_TRUE(Lines(dialog).isEmpty()) << c.name;
            Click(dialog, IDOK);
        });
        // The list is empty, so OK imports nothing.
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(project.Insts().Insts().IsEmpty()) << c.name;
    }
}
