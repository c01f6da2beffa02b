/*
 * Drives CLogicProgDlg over one program unit, the list of units it must not clash with and a table
 * of interrupt types, checking what the dialog shows, what it writes back on OK and what it
 * refuses. Each test builds units with AddUnit, constructs the dialog, then queues a callback with
 * m_prompts.DriveDialog that reads and operates controls by resource ID, and finally calls DoModal
 * and checks its answer. An unchanged unit is proven by comparing the bytes Stream serializes
 * before and after. A refusal is seen through the message boxes m_prompts records, and its answer
 * is queued with AnswerMessageBox before the click that raises it.
 */
#include "ladder/CLogicProg.h"
#include "ladder/dialogs/CLogicProgDlg.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "project/CIntProgType.h"
#include "project/base/CRijndael.h"
#include "tests/support/PelmiraDialogTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {

// Resource IDs of the dialog's controls, looked up through Control<T>(dialog, id).
constexpr int kAliasEdit = 1045;
constexpr int kTypeCombo = 1047;
constexpr int kAddressCombo = 1054;
constexpr int kPeriodCombo = 1055;
constexpr int kPeriodLabel = 1245;
constexpr int kProtectCheck = 1057;
constexpr int kPasswordEdit = 1292;
constexpr int kConfirmationEdit = 1293;

// One interrupt type row; as the tests show, choosing an entry whose Timing is true makes the
// period combo and its label visible.
std::shared_ptr<CIntProgType> IntType(int id, const char* addr, const QString& name, bool timing) {
    auto type = std::make_shared<CIntProgType>();
    type->ID = id;
    type->Addr = QString::fromLatin1(addr);
    type->Name = name;
    type->Timing = timing;
    return type;
}

class LogicProgDlgTest : public PelmiraDialogTest {
protected:
    // The fixture starts with three interrupt types and two units, MAIN and P0, so every test
    // meets a main program and one subroutine address already taken.
    LogicProgDlgTest() {
        // "I1" first, so that a prefix search from the second entry finds "I16".
        m_intTypes.Add(IntType(1, "I1", QStringLiteral("X0下降沿中断"), false));
        // I0 after I1 keeps the table out of address order, and the address combo lists entries in
        // table order, not sorted.
        m_intTypes.Add(IntType(0, "I0", QStringLiteral("X0上升沿中断"), false));
        m_intTypes.Add(IntType(16, "I16", QStringLiteral("定时中断0"), true));
        // The main program is unit 0 of m_units; its name is the one the refusal test repeats to
        // get the duplicate-name message.
        AddUnit(CLogicProg::MainProgram, "MAIN", QStringLiteral("主程序"));
        AddUnit(CLogicProg::Subroutine, "P0", QStringLiteral("子程序"));
    }

    // Appends a unit to m_units and returns a reference to the stored unit, so a test can set it
    // up before the dialog and read afterwards what the dialog wrote.
    CLogicProg& AddUnit(int type, const char* label, const QString& name) {
        auto unit = std::make_unique<CLogicProg>();
        unit->SetType(type);
        unit->SetAddressLabel(QString::fromLatin1(label));
        unit->SetName(name);
        return *m_units.AddTail(std::move(unit));
    }

    // Serializes the unit into memory; equal byte arrays prove that no stored field changed,
    // including fields these tests never read back.
    static QByteArray Stream(CLogicProg& unit) {
        CMemFile file;
        CArchive ar(file, CArchive::store);
        unit.Serialize(ar);
        ar.Close();
        return file.data();
    }

    static QStringList Items(QComboBox* combo) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    // setCurrentIndex alone does not emit activated, which Qt emits only for user choices, so the
    // signal is emitted by hand to run the dialog's handlers as a user pick would.
    static void Choose(QComboBox* combo, int index) {
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    // True if any recorded prompt was a message box; used where success must be silent.
    bool AnyMessageShown() const {
        return std::ranges::any_of(
            m_prompts.Shown(), [](const ShownPrompt& shown) { return shown.kind == ShownPrompt::Kind::MessageBox; });
    }

    CObjectList<CLogicProg> m_units;
    CIntProgTypeTable m_intTypes;
};

// A main program's type combo holds only the main type and its address combo only MAIN; the period
// combo is hidden and the password edit disabled while protection is off.
TEST_F(LogicProgDlgTest, MainProgramOffersOnlyMainAndChangesNothingOnOK) {
    CLogicProg& main = *m_units.GetAt(0);
    const QByteArray before = Stream(main);
    CLogicProgDlg dlg(m_resources, main, m_units, m_intTypes);
    m_prompts.DriveDialog([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("编辑程序单元"));
        EXPECT_EQ(Items(Control<QComboBox>(dialog, kTypeCombo)), QStringList{QStringLiteral("主程序")});
        EXPECT_EQ(Items(Control<QComboBox>(dialog, kAddressCombo)), QStringList{QStringLiteral("MAIN")});
        EXPECT_EQ(Control<QComboBox>(dialog, kAddressCombo)->currentText(), QStringLiteral("MAIN"));
        EXPECT_FALSE(Control<QComboBox>(dialog, kPeriodCombo)->isVisible());
        EXPECT_FALSE(Control<QLineEdit>(dialog, kPasswordEdit)->isEnabled());
        Click(dialog, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Pressing OK on an untouched main program must not alter a single serialized byte.
    EXPECT_EQ(Stream(main), before);
}

// A subroutine starts with a 128-entry address list showing its own label and alias.
TEST_F(LogicProgDlgTest, SubroutineBecomesATimedInterruptProgram) {
    CLogicProg& sub = AddUnit(CLogicProg::Subroutine, "P3", QStringLiteral("电机"));
    CLogicProgDlg dlg(m_resources, sub, m_units, m_intTypes);
    m_prompts.DriveDialog([&](QDialog& dialog) {
        auto* addresses = Control<QComboBox>(dialog, kAddressCombo);
        EXPECT_EQ(addresses->count(), 128);
        EXPECT_EQ(addresses->currentText(), QStringLiteral("P3"));
        EXPECT_EQ(Control<QLineEdit>(dialog, kAliasEdit)->text(), QStringLiteral("电机"));
        // Type index 1 swaps the address list for the interrupt table's entries, written as
        // address, colon, name.
        Choose(Control<QComboBox>(dialog, kTypeCombo), 1);
        EXPECT_EQ(Items(addresses), (QStringList{QStringLiteral("I1:X0下降沿中断"), QStringLiteral("I0:X0上升沿中断"),
                                                 QStringLiteral("I16:定时中断0")}));
        EXPECT_FALSE(Control<QComboBox>(dialog, kPeriodCombo)->isVisible());
        // Entry 2 is I16, the timed one, which shows the period controls and copies its name into
        // the alias.
        Choose(addresses, 2);
        EXPECT_TRUE(Control<QComboBox>(dialog, kPeriodCombo)->isVisible());
        EXPECT_TRUE(Control<QLabel>(dialog, kPeriodLabel)->isVisible());
        EXPECT_EQ(Control<QLineEdit>(dialog, kAliasEdit)->text(), QStringLiteral("定时中断0"));
        // Period index 9 is stored as 10, and below a period of 20 selects index 19, so these
        // entries hold their index plus one.
        Choose(Control<QComboBox>(dialog, kPeriodCombo), 9);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(sub.GetType(), CLogicProg::InterruptProgram);
    EXPECT_EQ(sub.GetAddressLabel(), QStringLiteral("I16"));
    EXPECT_EQ(sub.GetName(), QStringLiteral("定时中断0"));
    EXPECT_EQ(sub.GetIntData(), 10);
}

// I1 must select its own entry and not I16, which starts with the same text; a stored period the
// list lacks, such as 250, leaves the combo at -1 and OK keeps the period unchanged.
TEST_F(LogicProgDlgTest, StoredInterruptLabelSelectsItsOwnEntryAndKeepsAPeriodTheListLacks) {
    const struct {
        const char* label;
        qint32 period;
        QString entry;
        int periodIndex;
    } cases[] = {
        {"I1", 0, QStringLiteral("I1:X0下降沿中断"), -1},
        {"I16", 250, QStringLiteral("I16:定时中断0"), -1},
        {"I16", 20, QStringLiteral("I16:定时中断0"), 19},
    };
    for (const auto& c : cases) {
        CLogicProg& unit = AddUnit(CLogicProg::InterruptProgram, c.label, QStringLiteral("中断"));
        unit.SetIntData(c.period);
        CLogicProgDlg dlg(m_resources, unit, m_units, m_intTypes);
        m_prompts.DriveDialog([&](QDialog& dialog) {
            EXPECT_EQ(Control<QComboBox>(dialog, kAddressCombo)->currentText(), c.entry) << c.label;
            EXPECT_EQ(Control<QComboBox>(dialog, kPeriodCombo)->currentIndex(), c.periodIndex) << c.label;
            Click(dialog, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(unit.GetAddressLabel(), QString::fromLatin1(c.label));
        EXPECT_EQ(unit.GetIntData(), c.period);
        // Takes the unit back out of m_units so the two I16 cases never share the list.
        m_units.Take(&unit);
    }
}

// Each case breaks one rule, leaving the other fields valid, and must yield its own message while
// the unit stays byte for byte the same.
TEST_F(LogicProgDlgTest, RefusalsKeepTheDialogOpenAndTheUnitUnchanged) {
    const struct {
        int address;
        QString alias;
        bool protect;
        const char* password;
        const char* confirmation;
        QString message;
    } cases[] = {
        {3, QString(), false, "", "", QStringLiteral("程序别名不能为空！")},
        {0, QStringLiteral("新名"), false, "", "", QStringLiteral("存在地址相同程序单元！")},
        {3, QStringLiteral("主程序"), false, "", "", QStringLiteral("存在名称相同程序单元！")},
        {3, QStringLiteral("新名"), true, "", "", QStringLiteral("密码不能为空！")},
        {3, QStringLiteral("新名"), true, "abc", "abd", QStringLiteral("两次输入的密码不一致！")},
        // A call showing the alias would read as the address before its ":".
        {3, QStringLiteral("A:B"), false, "", "", QStringLiteral("程序别名不能含有冒号“:”，否则调用会读作地址！")},
        {3, QStringLiteral("PUMP:"), false, "", "", QStringLiteral("程序别名不能含有冒号“:”，否则调用会读作地址！")},
        {3, QStringLiteral(":PUMP"), false, "", "", QStringLiteral("程序别名不能含有冒号“:”，否则调用会读作地址！")},
    };
    // The edited unit sits at P5; address index 3 is taken by no unit, while index 0 collides with
    // P0, giving the same-address refusal.
    CLogicProg& sub = AddUnit(CLogicProg::Subroutine, "P5", QStringLiteral("旧名"));
    const QByteArray before = Stream(sub);
    for (const auto& c : cases) {
        CLogicProgDlg dlg(m_resources, sub, m_units, m_intTypes);
        m_prompts.DriveDialog([&](QDialog& dialog) {
            Choose(Control<QComboBox>(dialog, kAddressCombo), c.address);
            Control<QLineEdit>(dialog, kAliasEdit)->setText(c.alias);
            if (c.protect)
                ClickCheck(Control<QCheckBox>(dialog, kProtectCheck));
            QTest::keyClicks(Control<QLineEdit>(dialog, kPasswordEdit), QString::fromLatin1(c.password));
            QTest::keyClicks(Control<QLineEdit>(dialog, kConfirmationEdit), QString::fromLatin1(c.confirmation));
            // Queued before OK, since the refusal's message box is answered from this queue.
            m_prompts.AnswerMessageBox(IDOK);
            Click(dialog, IDOK);
            // Still visible after OK means the refusal kept the dialog open; Cancel then ends
            // DoModal with IDCANCEL.
            EXPECT_TRUE(dialog.isVisible());
            Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        ASSERT_FALSE(m_prompts.Shown().isEmpty());
        EXPECT_EQ(m_prompts.Shown().back().text, c.message);
        EXPECT_EQ(Stream(sub), before) << c.message.toStdString();
    }
}

// Other characters read back as the name: the alias is taken as typed.
TEST_F(LogicProgDlgTest, AnAliasWithoutAColonIsTaken) {
    CLogicProg& sub = AddUnit(CLogicProg::Subroutine, "P5", QStringLiteral("PUMPS"));
    // Dots, slashes and leading or trailing spaces pass; " PUMP " is stored with its spaces.
    for (const QString& alias : {QStringLiteral("A.B"), QStringLiteral("A/B"), QStringLiteral(" PUMP ")}) {
        CLogicProgDlg dlg(m_resources, sub, m_units, m_intTypes);
        m_prompts.DriveDialog([&](QDialog& dialog) {
            Control<QLineEdit>(dialog, kAliasEdit)->setText(alias);
            Click(dialog, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK) << alias.toStdString();
        EXPECT_EQ(sub.GetName(), alias);
    }
    // None of the three aliases raised any message box.
    EXPECT_FALSE(AnyMessageShown());
}

// A unit stored with a ":" in its alias keeps it: OK with the alias as it is changes nothing and says nothing.
TEST_F(LogicProgDlgTest, AStoredAliasWithAColonPassesWhileItIsLeftAsItIs) {
    CLogicProg& sub = AddUnit(CLogicProg::Subroutine, "P5", QStringLiteral("A:B"));
    const QByteArray before = Stream(sub);
    CLogicProgDlg dlg(m_resources, sub, m_units, m_intTypes);
    m_prompts.DriveDialog([&](QDialog& dialog) {
        // The stored alias is loaded verbatim, colon included, and OK on it alone raises no
        // refusal.
        EXPECT_EQ(Control<QLineEdit>(dialog, kAliasEdit)->text(), QStringLiteral("A:B"));
        Click(dialog, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(AnyMessageShown());
    EXPECT_EQ(Stream(sub), before);
}

// A protected unit opens with both password edits masked, filled and enabled; unchecking
// protection disables them, and OK clears the flag, the password and the verifier block.
TEST_F(LogicProgDlgTest, PasswordIsMaskedAndUncheckingRemovesProtection) {
    CLogicProg& sub = AddUnit(CLogicProg::Subroutine, "P6", QStringLiteral("锁"));
    sub.SetProtected(1);
    ASSERT_TRUE(sub.SetPassword(QStringLiteral("secret")));
    // The password is known once it was accepted, as before the properties are shown.
    ASSERT_TRUE(sub.CheckPassword(QStringLiteral("secret")));
    CLogicProgDlg dlg(m_resources, sub, m_units, m_intTypes);
    m_prompts.DriveDialog([&](QDialog& dialog) {
        for (int id : {kPasswordEdit, kConfirmationEdit}) {
            EXPECT_EQ(Control<QLineEdit>(dialog, id)->echoMode(), QLineEdit::Password);
            EXPECT_EQ(Control<QLineEdit>(dialog, id)->text(), QStringLiteral("secret"));
            EXPECT_TRUE(Control<QLineEdit>(dialog, id)->isEnabled());
        }
        ClickCheck(Control<QCheckBox>(dialog, kProtectCheck));
        EXPECT_FALSE(Control<QLineEdit>(dialog, kPasswordEdit)->isEnabled());
        Click(dialog, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(sub.IsProtected());
    EXPECT_TRUE(sub.GetPassword().isEmpty());
    EXPECT_EQ(sub.GetVerifier(), PasswordVerifier::Block{});
}

// The extra constructor argument replaces the verifier computation with one that throws
// CRijndael::Error; the dialog reports it as "EncryptException", stays open and leaves the unit
// unprotected and unchanged.
TEST_F(LogicProgDlgTest, FailingCipherKeepsTheDialogOpenAndTheUnitUnprotected) {
    CLogicProg& sub = AddUnit(CLogicProg::Subroutine, "P7", QStringLiteral("锁"));
    const QByteArray before = Stream(sub);
    CLogicProgDlg dlg(m_resources, sub, m_units, m_intTypes, nullptr,
                      [](const QString&) -> PasswordVerifier::Block { throw CRijndael::Error("Empty key"); });
    m_prompts.DriveDialog([&](QDialog& dialog) {
        ClickCheck(Control<QCheckBox>(dialog, kProtectCheck));
        QTest::keyClicks(Control<QLineEdit>(dialog, kPasswordEdit), QStringLiteral("abc"));
        QTest::keyClicks(Control<QLineEdit>(dialog, kConfirmationEdit), QStringLiteral("abc"));
        m_prompts.AnswerMessageBox(IDOK);
        Click(dialog, IDOK);
        EXPECT_TRUE(dialog.isVisible());
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_FALSE(m_prompts.Shown().isEmpty());
    EXPECT_EQ(m_prompts.Shown().back().text, QStringLiteral("EncryptException"));
    EXPECT_EQ(Stream(sub), before);
}

} // namespace
