#pragma once
#include <QString>
#include <QtGlobal>

class CCodeProgCollection;

// The name the file name dialog gives a new user C file, or why it refuses the entered text.
struct NewCodeFileName {
    static constexpr int kSameName = 458;
    static constexpr int kNotAFileName = 858;

    // The entered text with the extension of the kind appended when it lacks it.
    QString name;
    // 0, or the string id of the refusal.
    int refusal = 0;
};

// The build writes the file under its name, so the entry must be a plain file name with more than an
// extension (858), and no project file may have the completed name in any letter case: "user.c" and
// "USER.C" would be one build file (458).
NewCodeFileName CheckNewCodeFileName(const QString& entered, qint32 kind, const CCodeProgCollection& files);
