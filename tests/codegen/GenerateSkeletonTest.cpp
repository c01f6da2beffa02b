/*
 * Checks the C text GenerateSkeleton writes for a user instruction, and the bytes InitSource
 * stores from it. Each expected text is a fixed head (includes and the MacroEntry signature), then
 * the opening of the enabled block, then the closing braces. Parameter declarations and reads go
 * between the head and the block, and writes go inside the block. Instructions and parameters come
 * from the UserInstFixtures helpers.
 */
#include "codegen/GenerateSkeleton.h"
#include "platform/TextCodec.h"
#include "tests/codegen/PelmiraStrings.h"
#include "tests/codegen/UserInstFixtures.h"

#include <gtest/gtest.h>

using namespace UserInstFixtures;

namespace {

const QString kHead = QStringLiteral("#include \"sys_include.h\"\n"
                                     "#include \"USER.H\"\n"
                                     "void   MacroEntry(u32 en,FAddr *a)//函数定义不可修改\n"
                                     "{\n");
// The if line is indented four spaces but its brace line only one, and kTail closes with four
// again, so expected texts must keep these exact widths.
const QString kEnabled = QStringLiteral("    if(en)//如果能流导通\n"
                                        " {// TODO: 在此添加自定义指令处理程序代码\n"
                                        " \n");
const QString kTail = QStringLiteral("    }\n}\n");

} // namespace

TEST(GenerateSkeletonTest, WithoutParametersTheIfBlockFollowsTheBrace) {
    const PelmiraStrings strings;
    EXPECT_EQ(GenerateSkeleton(*MakeInst(QStringLiteral("Empty"))), kHead + kEnabled + kTail);
}

TEST(GenerateSkeletonTest, DeclaresReadsAndWritesEachParameterByWidthTypeAndDirection) {
    const PelmiraStrings strings;
    auto inst = MakeInst(QStringLiteral("Mixed"));
    // The expected text shows the mapping: (5,1) declares BOOL with ReadBit/WriteBit, (1,16) short
    // with Word calls, (1,32) int with DWord calls, and (3,32) float with Float calls and one
    // extra space of indent.
    AddPara(*inst, 5, 1, CUserInstPara::Input);
    AddPara(*inst, 1, 16, CUserInstPara::InputOutput);
    AddPara(*inst, 1, 32, CUserInstPara::Output);
    AddPara(*inst, 3, 32, CUserInstPara::Input);
    AddPara(*inst, 3, 32, CUserInstPara::Output);
    AddPara(*inst, 5, 1, CUserInstPara::Output);
    // Reads come only from Input and InputOutput parameters, before the if. Writes come only from
    // Output and InputOutput parameters, inside the block, indented six spaces. Parameter n uses
    // a[n-1], so para3, an output, is declared and written but never read.
    EXPECT_EQ(GenerateSkeleton(*inst), kHead +
                                           QStringLiteral("    BOOL para1;\n"
                                                          "    short para2;\n"
                                                          "    int para3;\n"
                                                          "     float para4;\n"
                                                          "     float para5;\n"
                                                          "    BOOL para6;\n"
                                                          "    para1=ReadBit(&a[0]);//读取参数1的值\n"
                                                          "    para2=ReadWord(&a[1]);//读取参数2的值\n"
                                                          "    para4=ReadFloat(&a[3]);//读取参数4的值\n") +
                                           kEnabled +
                                           QStringLiteral("      WriteWord(&a[1],para2);//写入参数2的值\n"
                                                          "      WriteDWord(&a[2],para3);//写入参数3的值\n"
                                                          "      WriteFloat(&a[4],para5);//写入参数5的值\n"
                                                          "      WriteBit(&a[5],para6);//写入参数6的值\n") +
                                           kTail);
}

TEST(GenerateSkeletonTest, InitSourceStoresTheSkeletonInTheOemCodePage) {
    const PelmiraStrings strings;
    auto inst = MakeInst(QStringLiteral("Dword"));
    AddPara(*inst, 1, 32, CUserInstPara::Input);
    inst->InitSource();
    EXPECT_EQ(inst->Source().Bytes(), TextCodec::ToOem(GenerateSkeleton(*inst)));
    EXPECT_TRUE(inst->Source().Bytes().contains("    para1=ReadDWord(&a[0]);//\xb6\xc1\xc8\xa1"));
}
