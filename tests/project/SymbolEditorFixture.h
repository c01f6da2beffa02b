#pragma once
#include "project/CProjectManager.h"
#include "project/symboleditor/CSymbolGridCtrl.h"
#include "project/symboleditor/CSymbolTableDoc.h"
#include "project/symboleditor/CSymbolTableView.h"
#include "project/SymbolTableModel.h"
#include "tests/support/PelmiraDialogTest.h"

#include <QLineEdit>
#include <QStringList>
#include <algorithm>
#include "tests/support/TestPaths.h"

// A project whose model has the operand-verification catalog (octal X, decimal M and D, index registers), a
// system table naming X0 "启动" and a new user table of 10 empty rows shown in a symbol table view on the
// screen; Pelmira's texts, scripted prompts.
class SymbolEditorFixture : public PelmiraDialogTest {
protected:
    void SetUp() override {
        PelmiraDialogTest::SetUp();
        {
            const ProgramFolder::ScopedOverride catalogs(
                TestPaths::Source(u"/tests/project/fixtures/verify"));
            CDeviceType model;
            model.Path = QStringLiteral("model");
            ASSERT_TRUE(project.GetConfigCollection().LoadSystemConfig(model));
        }
        auto system = std::make_unique<CSymbolTable>();
        system->SetSystem(true);
        system->SetName(QStringLiteral("系统"));
        system->AddNode(std::make_unique<CSymbolNode>(QStringLiteral("X0"), QStringLiteral("启动"), QString()));
        systemTable = project.GetSymbolTables().AddTable(std::move(system));
        table = project.GetSymbolTables().AddUserSymbolTable();
        document.SetTable(&project, table);
        view = std::make_unique<CSymbolTableView>(m_resources, document);
        view->resize(600, 400);
        view->show();
    }

    CSymbolGridCtrl& Grid() { return *view->GetGrid(); }
    SymbolTableModel& Model() { return *Grid().GetModel(); }
    // Runs a command of the view as the frame does: only when its update handler enables it.
    bool Execute(unsigned id) {
        CCmdUI state(id);
        view->OnCmdMsg(id, CmdMsg::Update, &state);
        return state.IsEnabled() && view->OnCmdMsg(id, CmdMsg::Command, nullptr);
    }

    // Starts editing the cell with F2, types the text and presses Enter.
    void Type(int row, int column, const QString& text) {
        Grid().setCurrentIndex(Model().index(row, column));
        QTest::keyClick(&Grid(), Qt::Key_F2);
        auto* editor = Editor();
        ASSERT_NE(editor, nullptr) << "no editor on row " << row << " column " << column;
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        TypeInto(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits Enter from a queued call.
        QCoreApplication::processEvents();
    }

    // The editor open in the current cell, or null.
    QLineEdit* Editor() { return qobject_cast<QLineEdit*>(Grid().indexWidget(Grid().currentIndex())); }

    // Key by key; text outside ASCII, which an input method would give, is inserted whole.
    static void TypeInto(QLineEdit* edit, const QString& text) {
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
            QTest::keyClicks(edit, text);
        else
            edit->insert(text);
    }

    // "address|symbol|comment" per row, in the table's order; the grid shows the same rows.
    QStringList Rows() const {
        QStringList rows;
        for (const CSymbolNode* node : table->GetNodes())
            rows << node->Addr() + u'|' + node->Symbol() + u'|' + node->Comment();
        return rows;
    }
    QStringList GridRows() {
        QStringList rows;
        for (int row = 0; row < Model().rowCount(); ++row)
            rows << Model().index(row, 0).data().toString() + u'|' + Model().index(row, 1).data().toString() + u'|' +
                        Model().index(row, 2).data().toString();
        return rows;
    }
    // The texts of the message boxes shown so far.
    QStringList Messages() const {
        QStringList texts;
        for (const ShownPrompt& prompt : m_prompts.Shown())
            if (prompt.kind == ShownPrompt::Kind::MessageBox)
                texts << prompt.text;
        return texts;
    }
    QString Text(int id) const { return m_resources.LoadString(id); }

    CProjectManager project;
    CSymbolTable* systemTable = nullptr;
    CSymbolTable* table = nullptr;
    CSymbolTableDoc document;
    std::unique_ptr<CSymbolTableView> view;
};
