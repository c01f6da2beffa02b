/*
 * Checks that once a CodeProjectExtension is set on a CProjectManager and that document is made
 * current by a ProjectManagerScope, GetLadderHost returns the extension, which passes on the
 * document's model collection, online monitor, monitoring state and symbol lookup; with a monitor
 * that is not running, or with no monitor at all, it reports no monitoring.
 */
#include "codegen/CodeProjectExtension.h"
#include "ladder/LadderHost.h"
#include "project/CProjectManager.h"
#include "project/CSymbolNode.h"
#include "project/CSymbolTable.h"
#include "project/OnlineMonitor.h"
#include "project/ProjectAccess.h"
#include "tests/resources/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// A monitor that runs when told to.
class SwitchedMonitor : public OnlineMonitor {
public:
    bool IsRunning() const override { return running; }
    bool running = false;
};

TEST(CodeProjectHost, TheCodeExtensionHostsTheLadderOnItsDocument) {
    auto owned = std::make_unique<SwitchedMonitor>();
    // References are taken before ownership moves into the document, so the test can still flip
    // the monitor and compare addresses afterwards.
    SwitchedMonitor& monitor = *owned;
    CProjectManager document(std::move(owned));
    auto extension = std::make_unique<CodeProjectExtension>(document);
    const CodeProjectExtension& code = *extension;
    document.SetExtension(std::move(extension));
    const ProjectManagerScope scope(&document);

    const LadderHost* host = GetLadderHost();
    ASSERT_EQ(host, static_cast<const LadderHost*>(&code));
    EXPECT_EQ(&host->GetModelCollection(), &code.GetModelCollection());
    EXPECT_EQ(host->GetOnlineMonitor(), &monitor);
    EXPECT_FALSE(host->IsMonitoring());
    // Monitoring follows the monitor's current answer, so flipping the flag changes the next
    // IsMonitoring result.
    monitor.running = true;
    EXPECT_TRUE(host->IsMonitoring());

    document.GetSymbolTables().AddUserSymbolTable()->AddNode(
        std::make_unique<CSymbolNode>(QStringLiteral("M10"), QStringLiteral("Pump"), QString()));
    QString address;
    QString symbol;
    // Resolving the symbol name Pump gives back the address it was added under and the name
    // itself.
    host->ResolveOperandText(QStringLiteral("Pump"), address, symbol);
    EXPECT_EQ(address, QStringLiteral("M10"));
    EXPECT_EQ(symbol, QStringLiteral("Pump"));
}

TEST(CodeProjectHost, TheDefaultMonitorNeverRuns) {
    CProjectManager document(std::make_unique<OnlineMonitor>());
    document.SetExtension(std::make_unique<CodeProjectExtension>(document));
    const ProjectManagerScope scope(&document);
    ASSERT_NE(GetLadderHost(), nullptr);
    EXPECT_FALSE(GetLadderHost()->IsMonitoring());
    CProjectManager withoutMonitor;
    withoutMonitor.SetExtension(std::make_unique<CodeProjectExtension>(withoutMonitor));
    // Declared after the first scope, this one makes withoutMonitor current, whose default
    // construction left it without a monitor.
    const ProjectManagerScope other(&withoutMonitor);
    EXPECT_EQ(GetLadderHost()->GetOnlineMonitor(), nullptr);
    EXPECT_FALSE(GetLadderHost()->IsMonitoring());
}

} // namespace
