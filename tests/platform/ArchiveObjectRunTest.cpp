// A run of objects written at once over the cores must give the bytes of the same objects written one by one.
#include "ArchiveTestClasses.h"
#include "platform/ByteFile.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ArchiveTest;

namespace ArchiveRunTest {

// Two objects it does not own, written after one another: the same one twice makes the second a reference back.
class CPair : public CObject {
    DECLARE_SERIAL_CLASS(CPair)
    CPair() = default;
    CPair(CObject* first, CObject* second) : first(first), second(second) {}
    void Serialize(CArchive& ar) override {
        ar.WriteObject(first);
        ar.WriteObject(second);
    }

    CObject* first = nullptr;
    CObject* second = nullptr;
};

// Refuses to be stored, naming itself.
class CRefusing : public CObject {
    DECLARE_SERIAL_CLASS(CRefusing)
    CRefusing() = default;
    explicit CRefusing(int index) : index(index) {}
    void Serialize(CArchive&) override {
        throw CArchiveException(CArchiveException::Cause::Refused, QStringLiteral("object %1").arg(index));
    }

    int index = 0;
};

IMPLEMENT_SERIAL_CLASS(CPair, CObject, 0)
IMPLEMENT_SERIAL_CLASS(CRefusing, CObject, 0)

} // namespace ArchiveRunTest

namespace {

using namespace ArchiveRunTest;

// Enough objects for several parts on any number of cores.
constexpr int kRunLength = 40'000;

// The objects of a run and what they own: symbols, with other objects placed among them.
struct ObjectRun {
    std::vector<std::unique_ptr<CObject>> owned;
    std::vector<CObject*> objects;

    ObjectRun() {
        for (int i = 0; i < kRunLength; ++i)
            objects.push_back(Own(std::make_unique<CSymbolNode>(QString::number(i), quint16(i))));
    }
    CObject* Own(std::unique_ptr<CObject> object) { return owned.emplace_back(std::move(object)).get(); }
    // A user instruction with one parameter in place of the object at `index`.
    void PlaceInstruction(int index) {
        auto instruction = std::make_unique<CUserInst>(QStringLiteral("I%1").arg(index), index);
        instruction->params.AddTail(std::make_unique<CUserInstPara>(qint16(index)));
        objects[std::size_t(index)] = Own(std::move(instruction));
    }
};

// The archives a run is written to: a memory file (clipboard, undo) and a file of bytes (saves and builds).
enum class Device { Memory, Bytes };

// The bytes of a symbol and a system symbol written before the run, the run, then objects after it: a class written
// first after the run, a reference back to it and an instruction (whose class the run may have written first).
QByteArray Stored(Device device, ObjectRun& run,
                  const std::function<void(CArchive&, std::vector<CObject*>&)>& writeRun) {
    CSymbolNode before(QStringLiteral("before"), 1);
    CSystemSymbol system(QStringLiteral("system"), 2, 3);
    CUserInstPara param(7);
    CPair after(&param, &param);
    CUserInst instruction(QStringLiteral("after"), 9);
    const auto write = [&](CArchive& ar) {
        ar.WriteObject(&before);
        ar.WriteObject(&system);
        writeRun(ar, run.objects);
        ar.WriteObject(&after);
        ar.WriteObject(&instruction);
    };
    if (device == Device::Memory)
        return ArchiveTest::Stored(write);
    ByteFile file;
    CArchive ar(file, CArchive::store);
    write(ar);
    ar.Close();
    return file.Bytes();
}

QByteArray OneByOne(Device device, ObjectRun& run) {
    return Stored(device, run, [](CArchive& ar, std::vector<CObject*>& objects) {
        for (CObject* object : objects)
            ar.WriteObject(object);
    });
}

QByteArray AsRun(Device device, ObjectRun& run) {
    return Stored(device, run, [](CArchive& ar, std::vector<CObject*>& objects) { ar.WriteObjectRun(objects); });
}

TEST(ArchiveObjectRunTest, WritesTheBytesOfTheObjectsWrittenOneByOne) {
    struct Case {
        const char* what;
        std::function<void(ObjectRun&)> place;
    };
    const Case cases[] = {
        {"only classes written before the run", [](ObjectRun&) {}},
        {"a class written first late in the run and again after it",
         [](ObjectRun& run) {
             for (int index : {kRunLength * 3 / 5, kRunLength * 4 / 5, kRunLength - 1})
                 run.PlaceInstruction(index);
         }},
        {"classes written first in several parts",
         [](ObjectRun& run) {
             run.PlaceInstruction(kRunLength / 3);
             run.objects[kRunLength / 2] = run.Own(std::make_unique<CPair>());
             run.objects[kRunLength * 2 / 3] = run.Own(std::make_unique<CUserInstPara>(qint16(4)));
         }},
        {"an object whose tree refers back to its own part",
         [](ObjectRun& run) {
             CObject* shared = run.Own(std::make_unique<CSymbolNode>(QStringLiteral("shared"), 8));
             run.objects[kRunLength * 3 / 4] = run.Own(std::make_unique<CPair>(shared, shared));
         }},
        {"fewer objects than a part",
         [](ObjectRun& run) {
             run.objects.resize(100);
             run.PlaceInstruction(50);
         }},
    };
    for (const Case& c : cases) {
        ObjectRun run;
        c.place(run);
        for (Device device : {Device::Memory, Device::Bytes})
            EXPECT_EQ(AsRun(device, run), OneByOne(device, run))
                << c.what << (device == Device::Bytes ? " (bytes)" : "");
    }
}

TEST(ArchiveObjectRunTest, TheFirstObjectInOrderThatRefusesStopsTheRun) {
    ObjectRun run;
    for (int index : {kRunLength * 7 / 8, kRunLength / 4, kRunLength / 2})
        run.objects[std::size_t(index)] = run.Own(std::make_unique<CRefusing>(index));
    try {
        AsRun(Device::Bytes, run);
        FAIL() << "the run was written";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("object %1").arg(kRunLength / 4));
    }
}

} // namespace
