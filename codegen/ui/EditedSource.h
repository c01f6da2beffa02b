#pragma once
#include <QString>

class CObject;
class UserSource;

// What the C code editor needs of the object it edits, a user C file or a user instruction: its name, its
// stored text and the text it starts with while it has none. Any other object, or none, edits nothing.
class EditedSource {
public:
    explicit EditedSource(CObject* object);

    bool IsValid() const { return m_source != nullptr; }
    QString Name() const { return m_name; }
    // Null when the object edits nothing.
    UserSource* Source() const { return m_source; }
    // The file's default text for the current model, or the instruction's skeleton.
    QString DefaultText() const;

private:
    CObject* m_object;
    QString m_name;
    UserSource* m_source = nullptr;
};
