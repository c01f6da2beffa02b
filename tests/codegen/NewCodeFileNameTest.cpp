/*
 * Checks how a new code file name is completed and refused against three existing names. The
 * extension comes from the kind unless already present in any case, and clashes ignore case and
 * use the completed name. The completed name is returned even when refused.
 */
#include "codegen/NewCodeFileName.h"
#include "codegen/CCodeProgCollection.h"

#include <gtest/gtest.h>

TEST(NewCodeFileNameTest, CompletesTheExtensionAndRefusesClashesAndNonFileNames) {
    CCodeProgCollection files;
    for (const char* name : {"USER.H", "USER.C", "util.c"})
        files.NewCodeProg(nullptr)->SetName(QString::fromLatin1(name));
    const struct {
        const char* entered;
        qint32 kind;
        const char* name;
        int refusal;
    } cases[] = {
        {"a", CCodeProg::HeaderFile, "a.h", 0},
        {"x.c", CCodeProg::HeaderFile, "x.c.h", 0},
        {"motor", CCodeProg::SourceFile, "motor.c", 0},
        {"Motor.C", CCodeProg::SourceFile, "Motor.C", 0},
        {"USER.C", CCodeProg::SourceFile, "USER.C", 458},
        {"user.c", CCodeProg::SourceFile, "user.c", 458},
        {"Util", CCodeProg::SourceFile, "Util.c", 458},
        {"../x", CCodeProg::SourceFile, "../x.c", 858},
        {"a/b", CCodeProg::SourceFile, "a/b.c", 858},
        {"a\\b", CCodeProg::HeaderFile, "a\\b.h", 858},
        {"say\"hi\"", CCodeProg::SourceFile, "say\"hi\".c", 858},
        {"", CCodeProg::SourceFile, ".c", 858},
        {".h", CCodeProg::HeaderFile, ".h", 858},
    };
    // "x.c" entered as a header becomes "x.c.h", while "Motor.C" as a source keeps its extension.
    // "Util" first becomes "Util.c" and then clashes with "util.c", and "" becomes ".c", which is
    // refused.
    for (const auto& c : cases) {
        const NewCodeFileName result = CheckNewCodeFileName(QString::fromLatin1(c.entered), c.kind, files);
        EXPECT_EQ(result.name, QString::fromLatin1(c.name)) << c.entered;
        EXPECT_EQ(result.refusal, c.refusal) << c.entered;
    }
}
