#include "tests/ladder/dialogs/EntryProject.h"

#include "tests/support/ShippedModel.h"

#include <stdexcept>

// Gives the document its code extension and loads the QX3-16MR catalog, throwing on failure. It
// then tells the extension that the catalogs are loaded.
EntryProject::EntryProject() {
    auto code = std::make_unique<CodeProjectExtension>(m_document);
    m_code = code.get();
    m_document.SetExtension(std::move(code));
    if (!LoadShippedModel(m_document.GetConfigCollection(), "QX3-16MR"))
        throw std::runtime_error("the catalog of QX3-16MR does not load");
    m_code->ModelCatalogsLoaded();
}
