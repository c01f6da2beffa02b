// The head of the build's C source on the shipped model QX3-16MR (P cells at 0x6900, timed interrupts I16, I17).
#include "codegen/CSourceHead.h"
#include "codegen/GeneratorState.h"
#include "ladder/CLogicProg.h"
#include "tests/codegen/BuildProject.h"

#include <gtest/gtest.h>

namespace {

TEST(CSourceHeadTest, PrototypesAndUserInit) {
    BuildProject project(3120);
    project.ClearUnits();
    project.AddUnit({"LD(X0) OUT(Y0)"});
    project.AddUnit({"LD(X1) OUT(Y1)"}, CLogicProg::InterruptProgram, "I16").SetIntData(50);
    project.AddUnit({"LD(X2) OUT(Y2)"}, CLogicProg::Subroutine, "P3");
    project.AddUnit({"LD(X3) OUT(Y3)"}, CLogicProg::InterruptProgram, "I1");
    project.AddUnit({"LD(X4) OUT(Y4)"}, CLogicProg::InterruptProgram, "I99");
    const CLogicProg& unplaced = project.AddUnit({"LD(X5) OUT(Y5)"}, CLogicProg::Subroutine, "Q7");
    project.AddUnit({"LD(X6) OUT(Y6)"}, CLogicProg::Subroutine, "P0");
    const QString function = project.AddUserInst(QStringLiteral("Ramp")).GetFunctionName();

    const GeneratorState generator(project.document.GetConfigCollection());
    const CSourceHead head = MakeCSourceHead(project.Code().GetProgramUnits().GetUnits(),
                                             project.Code().GetUserCode().UserInsts().Insts(),
                                             project.document.GetConfigCollection().IntProgTypeTable,
                                             generator.Encoder());
    EXPECT_EQ(head.text, "#include \"sys_include.h\"\r\n"
                         "void I16();\r\n"
                         "void P3();\r\n"
                         "void I1();\r\n"
                         "void I99();\r\n"
                         "void Q7();\r\n"
                         "void P0();\r\n"
                         "void " + function + "(u32 en,FAddr *a);\r\n"
                         "void USER_INIT( )\r\n"
                         "{\r\n"
                         "FAddr fa[32]={0};\r\n"
                         "fa[0].addr=0x60000000+(0x6900+3*4);\r\n"
                         "f_write_uint(&fa[0],(u32)&P3);\r\n"
                         "fa[0].addr=0x60000000+(0x6900+0*4);\r\n"
                         "f_write_uint(&fa[0],(u32)&P0);\r\n"
                         "AUX_DATA->IntVector[16].pFun=&I16;\r\n"
                         "AUX_DATA->IntVector[16].data=50;\r\n"
                         "AUX_DATA->IntVector[1].pFun=&I1;\r\n"
                         "}\r\n");
    EXPECT_EQ(head.unplacedSubroutines, QSet<const CLogicProg*>{&unplaced});
}

} // namespace
