/*
 * Makes the process-wide widgets application and loads the resource library once; both live in
 * function statics, so later calls reuse what the first call made.
 */
#include "tests/fuzz/Pelmira.h"

#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QApplication>
#include "tests/support/TestPaths.h"

namespace Fuzz {

void InitialiseWithWidgets() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // The platform variable must be set before the application exists, and the application is
    // never deleted, so it lasts the whole run.
    static const bool created = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv) != nullptr;
    }();
    (void)created;
    Initialise();
}

ResourceLibrary& Pelmira() {
    static ResourceLibrary library;
    static const bool loaded = [] {
        // The program folder points at the built program only while the library loads.
        const ProgramFolder::ScopedOverride built(TestPaths::BuiltProgram());
        if (!library.Load(QStringLiteral("Pelmira")))
            return false;
        PromptPort::SetStringLoader([](int id) { return library.LoadString(id); });
        return true;
    }();
    if (!loaded)
        Fail("Pelmira does not load");
    return library;
}

QString Text(int id) {
    return Pelmira().LoadString(id);
}

} // namespace Fuzz
