#pragma once
#include "codegen/CodeProjectExtension.h"
#include "platform/ProgramFolder.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"
#include "tests/project/ProjectFakes.h"

#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

// A new, unmodified project of the shipped model QL5-40MT (user-file templates, user-instruction parameter
// templates) with the code layers' extension, current for its lifetime, on the built program folder.
class UserCodeProject {
public:
    static constexpr int kModelId = 3360;

    UserCodeProject() {
        document.SetShell(&shell);
        document.SetExtension(std::make_unique<CodeProjectExtension>(document));
        shell.chosenId = kModelId;
        EXPECT_TRUE(document.NewProject());
        document.SetModified(false);
    }
    UserCodeProject(const UserCodeProject&) = delete;
    UserCodeProject& operator=(const UserCodeProject&) = delete;

    CodeProjectExtension& Code() { return static_cast<CodeProjectExtension&>(*document.GetExtension()); }
    CUserInstCollection& Insts() { return Code().GetUserCode().UserInsts(); }
    CCodeProgCollection& Files() { return Code().GetUserCode().CodeProgs(); }
    const CConfigCollection& Catalogs() { return document.GetConfigCollection(); }

    const ProgramFolder::ScopedOverride programFolder{TestPaths::BuiltProgram()};
    FakeProjectShell shell;
    CProjectManager document;
    const ProjectManagerScope current{&document};
};
