// Writes the seed inputs that come from the program's own writers into tests/fuzz/corpus: a project with
// program units, networks, C files and a user instruction; its networks as the clipboard holds them; a node and
// a diagram as the node clipboard holds them; a user-instruction library; connection settings; short PMW programs
// taken from the full-area one; and the PLC's
// replies to the loader's roads, the PLC information, the monitor and the data tools (PlcSeeds.cpp). Run it
// again when one of those formats changes:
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
#include "pmwconv/CMyException.h"
#include "pmwconv/CPmwConverter.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/Pelmira.h"
#include "tests/fuzz/ProjectContext.h"
#include "tests/fuzz/Seeds.h"
#include "tests/ladder/DiagramStreamUtil.h"
#include "tests/ladder/RungBuilder.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include "tests/support/TestPaths.h"

namespace {

constexpr qint32 kModelId = 3360; // a model of the shipped catalog

QString CorpusFile(const char* target, const char* name) {
    const QString folder = TestPaths::Source(u"/tests/fuzz/corpus/") + QLatin1String(target);
    QDir().mkpath(folder);
    return folder + u'/' + QLatin1String(name);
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
    // Wider and taller rungs and a commented network beside them, for the unit that repeats them.
    std::vector<std::unique_ptr<CNetwork>> shapes;
    shapes.push_back(Rung("parallels", "[LD(X0) | LD(X1) | LDI(X2) LD(X3)] [OUT(Y0) | MOV(K1,D0) | SET(M1)]"));
    shapes.push_back(Rung("series", "LD(X0) LDI(X1) LD(X2) LDI(X3) LD(X4) LDI(X5) LD(X6) OUT(Y1)"));
    shapes.push_back(Rung("", "LD(M8000) [ADD(D0,K1,D0) | LD(X7) [OUT(Y2) | RST(M1)]]"));
    shapes.back()->GetComment().SetText(QStringLiteral("第一行\nsecond line\nthird line"));
    for (const auto& shape : shapes)
        networks.append(shape.get());
    WriteSeed("unit_sizing", "network-list", NetworkStream::WriteNetworkList(networks));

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

// Short PMW programs in files of the small program area (small.pmw with its program replaced), so that each
// input of the target costs little: a run of the full-area seed's program, and the instructions the decoder
// knows, each after "LD X000", a dozen to a file. Each program ends with END.
void WritePmwSeeds() {
    using Harnox::CPmwConverter;
    using Harnox::CPmwInstDesc;
    const QString folder = TestPaths::Source(u"/tests/fuzz/corpus/pmw_import/");
    const QByteArray full = Fuzz::ReadFile(folder + QStringLiteral("full-area.pmw"));
    const QByteArray small = Fuzz::ReadFile(folder + QStringLiteral("small.pmw"));
    const CPmwConverter converter;
    // The instructions of an area up to END or the first it refuses, each its bytes and its line.
    const auto instructions = [&converter](QByteArrayView area) {
        std::vector<std::pair<QByteArray, QByteArray>> found;
        const auto* bytes = reinterpret_cast<const uint8_t*>(area.data());
        try {
            for (int position = 0; position < area.size();) {
                const int start = position;
                const QByteArray line = converter.DecodeStep(bytes, int(area.size()), position);
                if (line == " ")
                    break;
                found.emplace_back(area.sliced(start, position - start).toByteArray(), line);
                if (line.startsWith("END"))
                    break;
            }
        } catch (const Harnox::CMyException&) {
        }
        return found;
    };
    const auto smallProgram = instructions(QByteArrayView(small).sliced(CPmwConverter::kAreaOffset));
    const QByteArray& ld = smallProgram.at(0).first;
    const QByteArray& end = smallProgram.at(1).first;
    int written = 0;
    const auto write = [&](const QByteArray& program) {
        QByteArray file = small;
        file.replace(CPmwConverter::kAreaOffset, program.size() + end.size(), program + end);
        WriteSeed("pmw", qPrintable(QStringLiteral("program-%1.pmw").arg(++written, 2, 10, QLatin1Char('0'))), file);
    };

    // The full area's program repeats a pattern of seven instructions: two dozen instructions hold it.
    QByteArray run;
    const auto fullProgram = instructions(QByteArrayView(full).sliced(CPmwConverter::kAreaOffset));
    for (std::size_t i = 0; i < 24 && i < fullProgram.size(); ++i)
        run += fullProgram[i].first;
    write(run);

    // Each descriptor's opcode word with operands the decoder reads as that instruction: devices X0 or D0, the
    // constant K0 or zero bytes.
    const QByteArray fillers[] = {QByteArray("\x00\x84", 2), QByteArray("\x00\x86\x00\x86", 4),
                                  QByteArray("\x00\x80\x00\x80", 4), QByteArray(4, '\0')};
    QByteArray program;
    int count = 0;
    for (const auto* table : {&converter.PmwLongFormTable(), &converter.PmwInstructionTable()}) {
        for (const CPmwInstDesc& descriptor : *table) {
            if (descriptor.Mnemonic() == "END" || descriptor.Mnemonic() == "NOP")
                continue;
            QByteArray found;
            for (const QByteArray& filler : fillers) {
                QByteArray instruction = QByteArray(1, char(descriptor.Byte0())) + char(descriptor.Byte1());
                while (instruction.size() < 40)
                    instruction += filler;
                const auto decoded = instructions(instruction);
                if (!decoded.empty() && decoded.front().second.startsWith(descriptor.Mnemonic())) {
                    found = decoded.front().first;
                    break;
                }
            }
            if (found.isEmpty())
                continue;
            program += ld + found;
            if (++count % 12 == 0) {
                write(program);
                program.clear();
            }
        }
    }
    if (!program.isEmpty())
        write(program);
}

} // namespace

void WriteSeed(const char* target, const char* name, const QByteArray& bytes) {
    QFile file(CorpusFile(target, name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fuzz::Fail("cannot write a seed");
}

int main() {
    Fuzz::InitialiseWithWidgets();
    WriteProjectSeeds();
    // The written project must read, since the ladder and library targets read it as their context.
    ProjectContext check(SeedProjectPath());
    WriteClipboardSeeds();
    WriteCommConfigSeeds();
    WriteUploadArchiveSeeds();
    WritePlcSeeds();
    WritePmwSeeds();
    std::puts("seeds written");
    return 0;
}
