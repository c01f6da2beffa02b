/*
 * Tests UserInstNameCheck. ModelRefusal returns 0 for an acceptable name and otherwise a refusal
 * string id, and RefusalText turns an id and a name into the message shown.
 */
#include "codegen/UserInstNameCheck.h"
#include "tests/codegen/PelmiraStrings.h"
#include "tests/codegen/UserCodeProject.h"

#include <gtest/gtest.h>

TEST(UserInstNameCheckTest, RefusesNamesTheModelReadsAsInstructionsOrOperands) {
    const PelmiraStrings strings;
    UserCodeProject project;
    const struct {
        const char* name;
        int refusal;
    } cases[] = {
        {"Ramp", 0}, {"ld", 0},    {"Motor", 0}, {"_LD", 0},  {"1Ramp", 131}, {"while", 131}, {"INST_X", 131},
        {"LD", 854}, {"MOV", 854}, {"X0", 855},  {"K5", 855}, {"D100", 855},  {"Y7", 855},
    };
    // Case matters: "ld" passes where "LD" gets 854. A leading digit, "while" or an INST_ prefix
    // gets 131, and operand-like names such as X0, K5 or D100 get 855.
    for (const auto& c : cases)
        EXPECT_EQ(UserInstNameCheck::ModelRefusal(QString::fromLatin1(c.name), project.Catalogs()), c.refusal)
            << c.name;

    EXPECT_EQ(UserInstNameCheck::RefusalText(855, QStringLiteral("X0")),
              QStringLiteral("指令名称 X0 会被当作PLC的元件或常数，请换一个名称！"));
}

// Once registered in the project's type tables, Ramp still gets 0 from ModelRefusal.
TEST(UserInstNameCheckTest, TheProjectsOwnInstructionsAreNoModelInstructions) {
    UserCodeProject project;
    auto ramp = std::make_unique<CUserInst>();
    ramp->SetName(QStringLiteral("Ramp"));
    ramp->SetId(2001);
    ramp->RegisterTypes(project.Code().GetTypeTables());
    // The same name is refused as another user instruction's (802) by the dialog and the import, not here.
    EXPECT_EQ(UserInstNameCheck::ModelRefusal(QStringLiteral("Ramp"), project.Catalogs()), 0);
}
