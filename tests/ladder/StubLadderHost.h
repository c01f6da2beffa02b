#pragma once
#include "FakeOnlineMonitor.h"
#include "config/model/CProgEditorOption.h"
#include "ladder/CModelCollection.h"
#include "ladder/LadderHost.h"
#include "project/CProjectManager.h"
#include "project/ProgramUnitDirectory.h"
#include "project/ProjectAccess.h"
#include "project/ProjectExtension.h"

#include <QHash>

// The ladder extension of a test project: its own model collection, a symbol table of address -> symbol and
// the document's monitor. Holds no program units.
class StubLadderExtension : public ProjectExtension, public LadderHost {
public:
    const CModelCollection& GetModelCollection() const override { return models; }
    OnlineMonitor* GetOnlineMonitor() const override { return monitor; }
    // An address of the table gives its symbol, a symbol its address; anything else is an address.
    void ResolveOperandText(const QString& text, QString& address, QString& symbol) const override;

    void SerializeProgramUnits(CArchive&) override {}
    void SerializeCodeFiles(CArchive&) override {}
    void SerializeUserInstructions(CArchive&) override {}
    void ModelCatalogsLoaded() override {}
    void RegisterUserInstructions() override {}
    void CreateNewProjectContent() override {}
    bool CompleteUserFiles() override { return false; }
    void Clear() override {}
    bool CopyUserSources(const QString&) override { return true; }
    const ProgramUnitDirectory* GetProgramUnitDirectory() const override { return units; }

    CModelCollection models;
    // The program units operand texts see; none unless a test gives them.
    const ProgramUnitDirectory* units = nullptr;
    QHash<QString, QString> symbols;
    OnlineMonitor* monitor = nullptr;
};

// A project document without a main window, carrying the stub extension and a fake monitor (monitoring while
// `monitoring` is set), installed for its lifetime. Shows addresses, symbols in blue.
class StubLadderHost {
private:
    CProjectManager m_document{std::make_unique<FakeOnlineMonitor>()};
    StubLadderExtension& m_extension;
    ProjectManagerScope m_scope{&m_document};

public:
    StubLadderHost();

    CModelCollection& models = m_extension.models;
    QHash<QString, QString>& symbols = m_extension.symbols;
    const ProgramUnitDirectory*& units = m_extension.units;
    FakeOnlineMonitor& monitor;
    bool& monitoring = monitor.running;
    qint32& displayMode;
    COLORREF& symbolColor;
};
