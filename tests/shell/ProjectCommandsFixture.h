#pragma once
#include "codegen/CodeProjectExtension.h"
#include "ladder/CLogicProg.h"
#include "project/CProjectManager.h"
#include "shell/CMainFrame.h"
#include "shell/CMultiDocTemplate.h"
#include "shell/ProjectCommands.h"
#include "tests/shell/ProgramFolderFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include "tests/support/TestPaths.h"
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A frame whose ladder and symbol table windows, project tree and unit dialog are only recorded: a unit
// "opens" into a window that stays until the project closes or the unit goes.
class LadderRecordingFrame : public CMainFrame {
public:
    QObject* ActivateProgramUnitWindow(CLogicProg* unit) override {
        if (!windows.contains(unit))
            return nullptr;
        activated << unit;
        return this;
    }
    QObject* CreateProgramUnitWindow(CLogicProg* unit) override {
        windows << unit;
        return this;
    }
    void RebuildProjectTree(bool) override { ++treeRebuilds; }
    void CloseAllDocuments() override {
        windows.clear();
        CMainFrame::CloseAllDocuments();
    }
    void CloseProgramUnitWindow(CLogicProg* unit) override { windows.removeAll(unit); }
    TreeSelection GetTreeSelection() const override { return selection; }
    void RefillProjectTree(TreeFolder folder) override { refills << folder; }
    bool RunProgramUnitDialog(CLogicProg& unit) override {
        unitDialogs << unit.GetName() + QLatin1Char(':') + unit.GetAddressLabel();
        return unitDialogAnswer;
    }
    QString AskSymbolTableName(const CSymbolTable*) override { return tableName; }
    void CloseSymbolTableWindow(CSymbolTable* table) override { closedTables << table; }

    QList<CLogicProg*> windows;
    QList<CLogicProg*> activated;
    int treeRebuilds = 0;
    TreeSelection selection;
    QList<TreeFolder> refills;
    // "name:label" of each unit the unit dialog was run on, and its answer.
    QStringList unitDialogs;
    bool unitDialogAnswer = true;
    // What the table-name dialog answers.
    QString tableName;
    QList<CSymbolTable*> closedTables;
};

// A frame of the given class loaded from Pelmira in a program folder of its own with the catalog beside it,
// scripted prompts, a work folder and the recent-file list it was given; the document templates are those a
// derived fixture puts into `templates` before this SetUp.
template <class Frame> class ProjectFrameFixture : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        if (HasFatalFailure())
            return;
        frame = std::make_unique<Frame>();
        CMainFrame::Context context{nullptr, registry.get(), 33086, nullptr, 32, &templates, {}};
        context.addRecentFile = [this](const QString& path) { recent << path; };
        frame->SetContext(context);
        ASSERT_TRUE(frame->LoadFrame(CMainFrame::kFrameResourceId, resources));
        frame->show();
    }
    void TearDown() override {
        frame.reset();
        ProgramFolderFixture::TearDown();
    }

    CProjectManager& Document() const { return frame->GetDocument(); }
    CObjectList<CLogicProg>& Units() const { return frame->GetCodeExtension()->GetProgramUnits().GetUnits(); }
    QString Work(const QString& name) const { return work.filePath(name); }
    // The work folder's file of that name, holding these bytes.
    QString WriteWork(const QString& name, const QByteArray& bytes) const {
        QFile file(Work(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return file.fileName();
    }
    QString Text(int id) const { return resources.LoadString(id); }

    // A new project of the first model of the catalog.
    void NewProject() {
        prompts.AnswerDialog(IDOK);
        ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kNewProject));
        ASSERT_TRUE(frame->IsProjectLoaded());
    }
    void SaveAs(const QString& path) {
        prompts.AnswerFileDialog(path);
        ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kSaveProjectAs));
    }
    QStringList MessageTexts() const {
        QStringList texts;
        for (const ShownPrompt& shown : prompts.Shown())
            if (shown.kind == ShownPrompt::Kind::MessageBox)
                texts << shown.text;
        return texts;
    }
    bool Enabled(unsigned id) const { return frame->Router().Update(id).IsEnabled(); }

    ScriptedPrompts prompts;
    QTemporaryDir work;
    QStringList recent;
    std::vector<std::unique_ptr<CMultiDocTemplate>> templates;
    std::unique_ptr<Frame> frame;
};

// The project command tests' frame, without document templates.
using ProjectCommandsFixture = ProjectFrameFixture<LadderRecordingFrame>;
