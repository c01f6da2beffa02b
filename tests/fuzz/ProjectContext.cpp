/*
 * Builds the project document the fuzz targets work in, with the code extension installed and,
 * when given a path, that project read, failing the run if it does not read.
 */
#include "tests/fuzz/ProjectContext.h"

#include "codegen/CodeProjectExtension.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/TestPaths.h"

ProjectContext::ProjectContext(const QString& path) {
    m_document.SetExtension(std::make_unique<CodeProjectExtension>(m_document));
    if (!path.isEmpty() && !m_document.ReadProjectFile(path))
        Fuzz::Fail("the context project does not read");
}

QString SeedProjectPath() {
    return TestPaths::Source(u"/tests/fuzz/corpus/project_file/units-and-code.szp");
}
