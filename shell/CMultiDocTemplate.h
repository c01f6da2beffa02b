#pragma once
#include "platform/Document.h"

#include <QList>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

// One kind of MDI window: the document class, the child frame that holds its view and the view class,
// sharing one resource id for their menu, document string and icon. Creates new documents and frames and
// knows the documents open in its windows.
class CMultiDocTemplate {
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using FrameFactory = std::function<std::unique_ptr<QMdiSubWindow>()>;
    using ViewFactory = std::function<std::unique_ptr<QWidget>(CDocument& document)>;

    // The run-time class names of the three classes with their factories.
    struct Classes {
        QString documentClass;
        DocumentFactory createDocument;
        QString frameClass;
        FrameFactory createFrame;
        QString viewClass;
        ViewFactory createView;
    };

    CMultiDocTemplate(int resourceId, Classes classes);

    int GetResourceId() const { return m_resourceId; }
    const Classes& GetClasses() const { return m_classes; }

    std::unique_ptr<CDocument> CreateNewDocument() const;
    // A new child frame with a new view of the document inside; the frame owns the view. Null when the frame
    // cannot be created.
    std::unique_ptr<QMdiSubWindow> CreateNewFrame(CDocument& document) const;

    // A document shown in a window of this kind; it leaves the list when it is deleted.
    void AddDocument(CDocument& document);
    QList<CDocument*> GetDocuments() const;

private:
    int m_resourceId;
    Classes m_classes;
    QList<QPointer<CDocument>> m_documents;
};
