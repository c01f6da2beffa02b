// Runs of objects that own their trees, written in parts at once over the processor's cores.
#include "platform/Archive.h"

#include "platform/ByteFile.h"
#include "platform/RunAtOnce.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace {

// Below this many objects a part costs more to start than it saves.
constexpr std::size_t kObjectsPerPart = 1024;
// Written before the parts, alone: the classes they write are those the parts then refer to.
constexpr std::size_t kLeadObjects = 32;

} // namespace

// One part of a run: written from where the run began, into bytes of its own.
struct CArchive::RunPart {
    RunPart(const CArchive& start, std::span<CObject* const> part, bool isFirst, double bytesPerObject)
        : runStart(start), startCount(start.m_storeCount), startClasses(start.m_storedClasses.size()), first(isFirst),
          objects(part), expectedSize(qsizetype(bytesPerObject * 1.25 * double(part.size()))) {}

    const CArchive& runStart;
    quint32 startCount;
    std::size_t startClasses;
    bool first;
    std::span<CObject* const> objects;
    // Made room for at once: a large block is mapped faster in one call than page by page.
    qsizetype expectedSize;
    ByteFile bytes;
    std::unique_ptr<CArchive> archive;
    std::exception_ptr error;
};

// A part's bytes taken over, and where they go in this archive's file.
struct CArchive::RunPartCopy {
    const QByteArray& bytes;
    qint64 at;
};

qint64 CArchive::StoredSize() const {
    return m_device.pos() + (m_outCur - m_buffer.get());
}

void CArchive::WriteObjects(std::span<CObject* const> objects) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (i + 1 < objects.size())
            PrefetchObject(objects[i + 1]);
        WriteObject(objects[i]);
    }
}

void CArchive::WriteObjectRun(std::span<CObject* const> objects) {
    const std::size_t partCount = PartCount(objects.size(), kObjectsPerPart);
    if (partCount == 1 || !IsStoring())
        return WriteObjects(objects);
    const std::size_t lead = std::min(kLeadObjects, objects.size());
    const qint64 leadStart = StoredSize();
    WriteObjects(objects.first(lead));
    const double bytesPerObject = double(StoredSize() - leadStart) / double(lead);
    objects = objects.subspan(lead);

    const auto bound = [&](std::size_t part) { return PartStart(objects.size(), part, partCount); };
    std::vector<std::unique_ptr<RunPart>> parts;
    for (std::size_t part = 0; part < partCount; ++part) {
        parts.push_back(std::make_unique<RunPart>(*this, objects.subspan(bound(part), bound(part + 1) - bound(part)),
                                                  part == 0, bytesPerObject));
    }
    RunAtOnce(partCount, [&parts](std::size_t part) { WriteRunPart(*parts[part]); });

    std::vector<RunPartCopy> copies;
    for (const std::unique_ptr<RunPart>& part : parts) {
        if (part->error)
            std::rethrow_exception(part->error);
        if (!TakeRunPart(*part, copies)) {
            CopyRunParts(copies);
            WriteObjects(part->objects);
        }
    }
    CopyRunParts(copies);
}

void CArchive::WriteRunPart(RunPart& part) {
    try {
        part.bytes.Reserve(part.expectedSize);
        part.archive.reset(new CArchive(part.bytes, part.runStart));
        for (CObject* object : part.objects)
            part.archive->WriteObject(object);
        part.archive->Flush();
    } catch (...) {
        part.error = std::current_exception();
    }
}

bool CArchive::TakeRunPart(const RunPart& part, std::vector<RunPartCopy>& copies) {
    const CArchive& written = *part.archive;
    if (!part.first && (written.m_storedClasses.size() != part.startClasses || written.m_wroteObjectReference))
        return false;
    // A later part refers only to classes written before the run, by the numbers they still have here; the first
    // part began where this archive is now. The numbers of a part's own objects do not appear in its bytes.
    AddStoreCount(written.m_storeCount - part.startCount);
    m_storedClasses.insert(m_storedClasses.end(), written.m_storedClasses.begin() + qsizetype(part.startClasses),
                           written.m_storedClasses.end());
    const QByteArray& bytes = part.bytes.Bytes();
    if (auto* file = dynamic_cast<ByteFile*>(&m_device)) {
        Flush();
        copies.push_back({bytes, file->WriteSpace(bytes.size())});
    } else {
        Write(bytes.constData(), bytes.size());
    }
    return true;
}

void CArchive::CopyRunParts(std::vector<RunPartCopy>& copies) {
    if (copies.empty())
        return;
    // Memory written for the first time is slow to map: each part's share goes in on a thread of its own.
    char* file = static_cast<ByteFile&>(m_device).Data();
    RunAtOnce(copies.size(), [&copies, file](std::size_t i) {
        std::memcpy(file + copies[i].at, copies[i].bytes.constData(), std::size_t(copies[i].bytes.size()));
    });
    copies.clear();
}
