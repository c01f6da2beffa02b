/*
 * Loads a catalog file into a pugixml document after reading it whole, with a cap of 16 MiB, and
 * hands out its root element as a node wrapper.
 */
#include "project/base/CXmlDocumentWrapper.h"

#include "platform/RegularFile.h"

namespace {

// Catalogs are a few hundred kilobytes; a larger file is no catalog of ours.
constexpr qint64 kLargestCatalog = qint64(16) << 20;

} // namespace

bool CXmlDocumentWrapper::Load(const QString& path) {
    const std::optional<QByteArray> bytes = RegularFile::Read(path, kLargestCatalog);
    if (!bytes) {
        // Resetting on failure makes GetDocumentElement give a null wrapper rather than the root
        // of an earlier file.
        m_document.reset();
        return false;
    }
    // encoding_auto lets pugixml choose among the encodings it knows by the byte-order mark or
    // declaration.
    const pugi::xml_parse_result result = m_document.load_buffer(bytes->constData(), static_cast<size_t>(bytes->size()),
                                                                 pugi::parse_default, pugi::encoding_auto);
    if (!result) {
        m_document.reset();
        return false;
    }
    return true;
}

CXmlNodeWrapper CXmlDocumentWrapper::GetDocumentElement() const {
    return CXmlNodeWrapper(m_document.document_element());
}
