#pragma once
#include <QList>
#include <QPointer>
#include <functional>

class CCodeFrame;
class CCodeView;
class CObject;
class ResourceLibrary;

// The open C code editors of the program: opens the editor of a user C file or user instruction (or brings
// back the one already open), finds and closes the editors of an object, and hands changed texts back to the
// project before it is written.
class CodeEditorSet {
public:
    // Places a new editor window among the documents and shows it.
    using FramePlacer = std::function<void(CCodeFrame& frame)>;

    CodeEditorSet(ResourceLibrary& resources, FramePlacer place);

    // The view of the editor that edits the object, or null.
    CCodeView* FindEditor(const CObject* object) const;
    // The open editor of the object, activated and titled with its name, or a new one showing its text. Null
    // for an object that has no text to edit.
    CCodeView* Open(CObject& object);
    // Closes every editor of the object (a deleted one: its editors are forgotten, not committed).
    void CloseEditors(const CObject* object, bool objectDeleted = false);
    // False when an editor stayed open.
    bool CloseAll();
    bool AnyModified() const;
    // Every changed text goes back to its object and counts as saved from then on.
    void CommitAll();
    QList<CCodeView*> Views() const;

private:
    ResourceLibrary& m_resources;
    FramePlacer m_place;
    QList<QPointer<CCodeFrame>> m_frames;
};
