// Writes the seed inputs that come from the program's own writers into tests/fuzz/corpus: a project with
// program units, networks, C files and a user instruction; its networks as the clipboard holds them; a node and
// a diagram as the node clipboard holds them; a user-instruction library; connection settings. Run it again when
// one of those formats changes:
//     build/fuzz/fuzzers/fuzz_make_seeds
#include "codegen/CUserInst.h"
#include "codegen/CUserInstPara.h"
#include "codegen/CodeProjectExtension.h"
#include "codegen/UserInstLibrary.h"
#include "comm/CCommConfig.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/CNetwork.h"
#include "ladder/DiagramStream.h"
#include "ladder/NetworkStream.h"
#include "ladder/NodeTypeIds.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProjectContext.h"
#include "tests/ladder/DiagramStreamUtil.h"
#include "tests/ladder/RungBuilder.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

constexpr qint32 kModelId = 3360; // a model of the shipped catalog

QString CorpusFile(const char* target, const char* name) {
    const QString folder = QStringLiteral(TESSARO_SOURCE_DIR "/tests/fuzz/corpus/") + QLatin1String(target);
    QDir().mkpath(folder);
    return folder + u'/' + QLatin1String(name);
}

void WriteSeed(const char* target, const char* name, const QByteArray& bytes) {
    QFile file(CorpusFile(target, name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fuzz::Fail("cannot write a seed");
}

std::unique_ptr<CNetwork> Rung(const char* title, const char* rung) {
    auto network = std::make_unique<CNetwork>();
    network->GetTitle().SetText(QString::fromUtf8(title));
    DiagramStream::Load(network->GetDiagram(), DiagramStream::Store(*RungBuilder::Build(QString::fromUtf8(rung))));
    return network;
}

std::unique_ptr<CUserInst> Ramp() {
    auto inst = std::make_unique<CUserInst>();
    inst->SetName(QStringLiteral("Ramp"));
    inst->SetFunctionName(QStringLiteral("USER_FUN_0123ABCD_4567_89ab_CDEF_0123456789AB"));
    inst->GetParams().AddTail(std::make_unique<CUserInstPara>(1, 16, CUserInstPara::Input, QStringLiteral("in")));
    inst->GetParams().AddTail(std::make_unique<CUserInstPara>(1, 32, CUserInstPara::Output, QStringLiteral("出")));
    return inst;
}

void WriteProjectSeeds() {
    ProjectContext context;
    CProjectManager& document = context.Document();
    document.GetDeviceTypes().LoadDeviceTypes();
    document.SetCurrentModel(document.GetDeviceTypes().FindDeviceType(kModelId));
    if (document.GetCurrentModel() == nullptr)
        Fuzz::Fail("the seed model is missing from the catalog");
    auto& extension = static_cast<CodeProjectExtension&>(*document.GetExtension());
    extension.CreateNewProjectContent();
    CLogicProg* main = extension.GetProgramUnits().GetUnits().GetAt(0);
    main->InsertNetworkAt(0, Rung("启动", "LD(X0) [LD(X1) | LDI(X2) LD(X3)] OUT(Y0)"));
    main->InsertNetworkAt(1, Rung("move", "LD(M8000) MOV(K100,D0)"));
    extension.GetUserCode().UserInsts().AddUserInst(Ramp());
    if (!document.WriteProjectFile(CorpusFile("project_file", "units-and-code.szp")))
        Fuzz::Fail("cannot write the seed project");

    QList<CNetwork*> networks;
    for (CNetwork* network : main->GetNetworks())
        networks.append(network);
    WriteSeed("ladder_streams", "network-list", QByteArray(1, '\1') + NetworkStream::WriteNetworkList(networks));
    WriteSeed("ladder_streams", "one-network", QByteArray(1, '\0') + NetworkStream::WriteNetwork(*networks.first()));

    QFile library(CorpusFile("user_inst_library", "ramp.uInstlib"));
    if (!library.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Fuzz::Fail("cannot write the seed library");
    std::vector<CUserInst*> insts(extension.GetUserCode().UserInsts().Insts().begin(),
                                  extension.GetUserCode().UserInsts().Insts().end());
    UserInstLibrary::Write(library, insts);
}

// The node clipboard's formats as the copy commands write them, behind the target's two bytes: the format (0 a node,
// 1 a diagram) and the element or slot the paste goes to.
void WriteClipboardSeeds() {
    ProjectContext context(SeedProjectPath());
    auto& extension = static_cast<CodeProjectExtension&>(*context.Document().GetExtension());
    CLogicProg* main = extension.GetProgramUnits().GetUnits().GetAt(0);
    for (CLadderNode* node : main->GetNetworkAt(0)->GetDiagram().GetNodes()) {
        if (NodeTypeId::IsInstruction(node->GetNodeTypeId())) {
            WriteSeed("ladder_clipboard", "node", QByteArray("\0\3", 2) + DiagramStream::StoreNode(*node));
            break;
        }
    }
    WriteSeed("ladder_clipboard", "diagram",
              QByteArray("\1\0", 2) + DiagramStream::Store(main->GetNetworkAt(1)->GetDiagram()));
    // Node lists of another program with junctions in series, pasted on the fourth element or slot, where the rung
    // they would make does not reduce: the shapes fuzzing found, which the paste must refuse.
    const struct {
        const char* name;
        const char* chain;
    } foreign[] = {{"junctions-before", "J J LD(X7) J"},
                   {"junctions-after", "J LD(X7) J J"},
                   {"junctions-around", "J J LD(X7) J J"}};
    for (const auto& [name, chain] : foreign)
        WriteSeed("ladder_clipboard", name,
                  QByteArray("\1\3", 2) + DiagramStream::Store(*RungBuilder::Chain(QString::fromLatin1(chain))));
}

void WriteCommConfigSeeds() {
    CCommConfig settings;
    if (!WriteCommConfig(settings, CorpusFile("comm_config", "defaults.config")))
        Fuzz::Fail("cannot write the seed settings");
    settings.ConnectionType = CCommConfig::kSerial;
    settings.ComPortName = QStringLiteral("/dev/ttyUSB0");
    settings.BaudRate = 19200;
    settings.ParityIndex = 2;
    if (!WriteCommConfig(settings, CorpusFile("comm_config", "serial.config")))
        Fuzz::Fail("cannot write the seed settings");
}

} // namespace

int main() {
    Fuzz::Initialise();
    WriteProjectSeeds();
    // The written project must read, since the ladder and library targets read it as their context.
    ProjectContext check(SeedProjectPath());
    WriteClipboardSeeds();
    WriteCommConfigSeeds();
    std::puts("seeds written");
    return 0;
}
