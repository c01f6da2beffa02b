/*
 * Tests UserInstImport's two steps. Check compares the chosen library instructions with the
 * project's instructions and catalogs, and returns a refusal or nothing. Import then moves the
 * library into the project and registers the new instructions' types. The fixture keeps a
 * UserCodeProject and a library list: Read appends library instructions with chosen function
 * names, and Chosen passes Check pointers to all of them in list order.
 */
#include "codegen/UserInstImport.h"
#include "codegen/UserInstTypeTables.h"
#include "platform/PromptResponder.h"
#include "tests/codegen/UserCodeProject.h"
#include "tests/codegen/UserInstFixtures.h"

#include <gtest/gtest.h>
#include <vector>

using namespace UserInstFixtures;

namespace {

// Function names that differ from kFunctionName and from each other, so only the cases built to
// clash do.
const QString kOtherFunction = QStringLiteral("USER_FUN_11111111_2222_3333_4444_555555555555");
const QString kThirdFunction = QStringLiteral("USER_FUN_AAAAAAAA_2222_3333_4444_555555555555");

class UserInstImportTest : public ::testing::Test {
protected:
    // A library instruction with its own function name.
    CUserInst* Read(const QString& name, const QString& functionName) {
        CUserInst* inst = library.AddTail(MakeInst(name));
        inst->SetFunctionName(functionName);
        return inst;
    }
    // The pointers stay valid only while library owns its elements; every Check here runs before
    // Import takes the list.
    std::vector<CUserInst*> Chosen() { return {library.begin(), library.end()}; }

    UserCodeProject project;
    CObjectList<CUserInst> library;
};

} // namespace

// Project ids 2001 and 2003 are taken, so Ramp and Hold receive 2002 and 2004 in list order. These
// are the smallest free ids, and both are appended after the existing instructions.
TEST_F(UserInstImportTest, ImportsInListOrderWithTheSmallestFreeIdsAndRegistersThem) {
    for (qint32 id : {2001, 2003}) {
        auto inst = MakeInst(QStringLiteral("P%1").arg(id), id);
        inst->SetFunctionName(
            QStringLiteral("USER_FUN_%1_2222_3333_4444_555555555555").arg(id, 8, 10, QLatin1Char('0')));
        project.Insts().Insts().AddTail(std::move(inst));
    }
    Read(QStringLiteral("Ramp"), kOtherFunction);
    Read(QStringLiteral("Hold"), kThirdFunction);

    // An empty result means no refusal; Import is only called after such a check.
    ASSERT_FALSE(UserInstImport::Check(Chosen(), project.Insts(), project.Catalogs()));
    UserInstImport::Import(std::move(library), project.Insts(), project.Code().GetTypeTables());

    QStringList imported;
    for (const CUserInst* inst : project.Insts().Insts())
        imported << QStringLiteral("%1:%2").arg(inst->GetName()).arg(inst->GetId());
    EXPECT_EQ(imported, (QStringList{"P2001:2001", "P2003:2003", "Ramp:2002", "Hold:2004"}));
    EXPECT_EQ(project.Insts().FindByName(QStringLiteral("Hold"))->GetFunctionName(), kThirdFunction);
    // Registration is verified through the catalogs' instruction type table under the new id 2004,
    // which must carry Hold's function name.
    const CInstType* registered = project.Catalogs().InstTypeTable.FindInstType(2004);
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->Function, kThirdFunction);
}

// Each case must be refused by Check with a string id, the name shown with it and a warning icon.
TEST_F(UserInstImportTest, RefusesBeforeAnythingChanges) {
    project.Insts().Insts().AddTail(MakeInst(QStringLiteral("Ramp"), 2001));
    const struct {
        const char* name;
        std::vector<std::pair<const char*, QString>> chosen;
        int refusal;
        const char* shownName;
    } cases[] = {
        {"a name of the project", {{"Hold", kOtherFunction}, {"Ramp", kThirdFunction}}, 769, "Ramp"},
        {"a model instruction", {{"MOV", kOtherFunction}}, 854, "MOV"},
        {"an operand", {{"K5", kOtherFunction}}, 855, "K5"},
        {"one name twice", {{"Hold", kOtherFunction}, {"Hold", kThirdFunction}}, 856, "Hold"},
        {"the project's function name", {{"Hold", kFunctionName}}, 857, "Hold"},
        {"one function name twice", {{"Hold", kOtherFunction}, {"Keep", kOtherFunction}}, 857, "Keep"},
    };
    // The shown name is not always the first chosen one. With "Hold, Ramp" it is Ramp, the one
    // already in the project. With a repeated function name it is Keep, the second holder of that
    // name.
    for (const auto& c : cases) {
        // Empties the library so each case checks only its own chosen instructions.
        library.RemoveAll();
        for (const auto& [name, function] : c.chosen)
            Read(QString::fromLatin1(name), function);
        const auto refusal = UserInstImport::Check(Chosen(), project.Insts(), project.Catalogs());
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->stringId, c.refusal) << c.name;
        EXPECT_EQ(refusal->name, QString::fromLatin1(c.shownName)) << c.name;
        EXPECT_EQ(refusal->style, unsigned{MB_ICONWARNING}) << c.name;
    }
}

// Fills ids 2001 to 2997, which leaves room for exactly one more. Ramp alone passes, and adding
// Hold makes Check refuse with 764.
TEST_F(UserInstImportTest, RefusesMoreInstructionsThanFreeIds) {
    for (qint32 id = 2001; id <= 2997; ++id)
        project.Insts().Insts().AddTail(MakeInst(QStringLiteral("P%1").arg(id), id));
    // The project's instructions share one function name here; only the chosen ones are checked against it.
    Read(QStringLiteral("Ramp"), kOtherFunction);
    EXPECT_FALSE(UserInstImport::Check(Chosen(), project.Insts(), project.Catalogs()));
    Read(QStringLiteral("Hold"), kThirdFunction);
    const auto refusal = UserInstImport::Check(Chosen(), project.Insts(), project.Catalogs());
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->stringId, 764);
}
