#pragma once

class CCmdTarget;
class CMainFrame;
class CProjectManager;
class ResourceLibrary;

// The main frame's setting commands: the connection settings, the software options, the operand display of the
// ladder views, and the updater (33118 arms its failure message; the updater itself starts by OnRunUpdater).
class SettingsCommands {
public:
    enum Command : unsigned {
        kCommParameters = 33070,
        kSoftwareOptions = 32928,
        kShowSymbols = 32940,
        kShowAddresses = 32941,
        kShowBoth = 32942,
        kCheckUpdate = 33118,
    };

    SettingsCommands(CMainFrame& frame, CProjectManager& document, ResourceLibrary& resources);

    void Map(CCmdTarget& target);

    void OnCommParameters();
    // Runs the software settings sheet; the ladder windows in sight draw its colours.
    void OnSoftwareOptions();
    // 32940 symbols, 32941 addresses, 32942 both; the project's modified flag stays as it is.
    void OnOperandDisplayMode(unsigned id);
    void OnCheckUpdate() { m_updaterAsked = true; }
    // Starts "Updater" of the program folder detached; when that fails after 33118, message 850.
    void OnRunUpdater();

private:
    CMainFrame& m_frame;
    CProjectManager& m_document;
    ResourceLibrary& m_resources;
    bool m_updaterAsked = false;
};
