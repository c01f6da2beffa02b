#pragma once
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
    using DocumentFactory = std::function<std::unique_ptr<QObject>()>;
    using FrameFactory = std::function<std::unique_ptr<QMdiSubWindow>()>;
    using ViewFactory = std::function<std::unique_ptr<QWidget>(QObject& document)>;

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

    std::unique_ptr<QObject> CreateNewDocument() const;
    // A new child frame with a new view of the document inside; the frame owns the view. Null when the frame
    // cannot be created.
    std::unique_ptr<QMdiSubWindow> CreateNewFrame(QObject& document) const;

    // A document shown in a window of this kind, a child of its view; it leaves the list when it is deleted.
    void AddDocument(QObject& document);
    QList<QObject*> GetDocuments() const;

private:
    int m_resourceId;
    Classes m_classes;
    QList<QPointer<QObject>> m_documents;
};
