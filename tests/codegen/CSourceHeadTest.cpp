// The head of the build's C source on the shipped model QX3-16MR (P cells at 0x6900, timed interrupts I16, I17).
#include "codegen/CSourceHead.h"
#include "codegen/GeneratorState.h"
#include "ladder/CLogicProg.h"
#include "tests/codegen/BuildProject.h"

#include <gtest/gtest.h>

namespace {

TEST(CSourceHeadTest, PrototypesAndUserInit) {
    // ClearUnits leaves only the units added below in the generated head.
    BuildProject project(3120);
    project.ClearUnits();
    project.AddUnit({"LD(X0) OUT(Y0)"});
    // Its int data 50 reappears as the vector's data line.
    project.AddUnit({"LD(X1) OUT(Y1)"}, CLogicProg::InterruptProgram, "I16").SetIntData(50);
    project.AddUnit({"LD(X2) OUT(Y2)"}, CLogicProg::Subroutine, "P3");
    project.AddUnit({"LD(X3) OUT(Y3)"}, CLogicProg::InterruptProgram, "I1");
    project.AddUnit({"LD(X4) OUT(Y4)"}, CLogicProg::InterruptProgram, "I99");
    // Q7 is kept so that the test can check it is reported as a subroutine that got no cell.
    const CLogicProg& unplaced = project.AddUnit({"LD(X5) OUT(Y5)"}, CLogicProg::Subroutine, "Q7");
    project.AddUnit({"LD(X6) OUT(Y6)"}, CLogicProg::Subroutine, "P0");
    const QString function = project.AddUserInst(QStringLiteral("Ramp")).GetFunctionName();

    const GeneratorState generator(project.document.GetConfigCollection());
    const CSourceHead head =
        MakeCSourceHead(project.Code().GetProgramUnits().GetUnits(), project.Code().GetUserCode().UserInsts().Insts(),
                        project.document.GetConfigCollection().IntProgTypeTable, generator.Encoder());
    // Each unit except the main one gets a prototype in order, and the user instruction gets one
    // with its parameter list. P3's cell address is 0x6900+3*4, offset by 0x60000000. I16 and I1
    // get vector lines, while I99 and Q7 get only prototypes.
    const QStringList lines{"#include \"sys_include.h\"",
                            "void I16();",
                            "void P3();",
                            "void I1();",
                            "void I99();",
                            "void Q7();",
                            "void P0();",
                            "void " + function + "(u32 en,FAddr *a);",
                            "void USER_INIT( )",
                            "{",
                            "FAddr fa[32]={0};",
                            "fa[0].addr=0x60000000+(0x6900+3*4);",
                            "f_write_uint(&fa[0],(u32)&P3);",
                            "fa[0].addr=0x60000000+(0x6900+0*4);",
                            "f_write_uint(&fa[0],(u32)&P0);",
                            "AUX_DATA->IntVector[16].pFun=&I16;",
                            "AUX_DATA->IntVector[16].data=50;",
                            "AUX_DATA->IntVector[1].pFun=&I1;",
                            "}"};
    // Lines end with CR LF, including the last one.
    EXPECT_EQ(head.text, lines.join("\r\n") + "\r\n");
    EXPECT_EQ(head.unplacedSubroutines, QSet<const CLogicProg*>{&unplaced});
}

} // namespace
