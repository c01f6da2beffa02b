/*
 * Maps the launcher's requests onto the project document: Compile mode builds a package, any other
 * mode an IL listing, and both status queries pass straight through.
 */
#include "shell/DocumentBuildLauncher.h"

#include "project/CBuildOption.h"
#include "project/CProjectManager.h"

bool DocumentBuildLauncher::StartCompile(Mode mode) {
    return m_document.StartCompile(mode == Compile ? CBuildOption::Package : CBuildOption::IlListing);
}

bool DocumentBuildLauncher::LastBuildSucceeded() const {
    return m_document.IsBuildSucceeded();
}

bool DocumentBuildLauncher::ProjectChangedSinceCopy() const {
    return m_document.ChangedSinceBuildCopy();
}
