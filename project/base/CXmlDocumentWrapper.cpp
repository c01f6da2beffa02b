#include "project/base/CXmlDocumentWrapper.h"

#include <QFile>

bool CXmlDocumentWrapper::Load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_document.reset();
        return false;
    }
    const QByteArray bytes = file.readAll();
    const pugi::xml_parse_result result = m_document.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()),
                                                                 pugi::parse_default, pugi::encoding_auto);
    if (file.error() != QFileDevice::NoError || !result) {
        m_document.reset();
        return false;
    }
    return true;
}

CXmlNodeWrapper CXmlDocumentWrapper::GetDocumentElement() const {
    return CXmlNodeWrapper(m_document.document_element());
}
