#pragma once
#include "platform/Archive.h"
#include "project/ArchiveDocument.h"
#include "project/CDeviceTypeCollection.h"
#include "project/ProjectExtension.h"
#include "project/ProjectShell.h"

#include <QStringList>

// A shell that picks the model with a set ID (0: Cancel), counts the editors' hand-backs and reports its editors
// modified as set.
class FakeProjectShell : public ProjectShell {
public:
    int chosenId = 0;
    int commits = 0;
    bool documentsModified = false;

    bool AnyDocumentModified() const override { return documentsModified; }

    CDeviceType* ChooseDeviceType(const CDeviceTypeCollection& catalog, const CDeviceType*) override {
        return chosenId ? catalog.FindDeviceType(chosenId) : nullptr;
    }
    void CommitEditedSources() override { ++commits; }
};

// An extension with empty collections that logs each call, with the format version seen by section reads, and
// that answers an IL import as it is told. The log belongs to the test, since the document owns the extension.
class RecordingExtension : public ProjectExtension {
public:
    explicit RecordingExtension(QStringList& log, bool generates = true) : m_log(log), m_generates(generates) {}

    void SerializeProgramUnits(CArchive& ar) override { Section(ar, "units"); }
    void SerializeCodeFiles(CArchive& ar) override { Section(ar, "cfiles"); }
    void SerializeUserInstructions(CArchive& ar) override { Section(ar, "insts"); }
    void ModelCatalogsLoaded() override { m_log << "catalogs"; }
    void RegisterUserInstructions() override { m_log << "register"; }
    void CreateNewProjectContent() override { m_log << "new"; }
    bool CompleteUserFiles() override {
        m_log << "complete";
        return false;
    }
    void Clear() override { m_log << "clear"; }
    bool CopyUserSources(const QString& buildDir) override {
        m_log << "copy " + buildDir;
        return true;
    }
    bool GenerateProgramUnits(const QString& ilText) override {
        m_log << "generate " + ilText;
        return m_generates;
    }

private:
    void Section(CArchive& ar, const char* name) {
        if (ar.IsStoring()) {
            ar.WriteCount(0);
            m_log << QStringLiteral("store %1").arg(name);
            return;
        }
        ar.ReadCount();
        m_log << QStringLiteral("load %1 v%2").arg(name).arg(ArchiveFormatVersion(ar));
    }

    QStringList& m_log;
    bool m_generates;
};
