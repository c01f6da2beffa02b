#pragma once
#include <QPalette>
#include <QString>
#include <optional>

// The six visual looks of the frame (commands 32826-32831), each a Qt style with a palette of its own: the face
// of the frame and its bars, buttons, selections and the colour of the empty work area differ from look to
// look, so a user can tell all six apart.
struct ApplicationLook {
    static constexpr unsigned kOffice2000 = 32826;
    static constexpr unsigned kOfficeXP = 32827;
    static constexpr unsigned kOffice2003 = 32828;
    static constexpr unsigned kWindowsXP = 32829;
    static constexpr unsigned kVisualStudio2005 = 32830;
    static constexpr unsigned kOffice2007 = 32831;
    static constexpr unsigned kDefault = kVisualStudio2005;

    unsigned id = kDefault;
    QString styleName;
    QPalette palette;
    QColor workspace;

    static bool IsLook(unsigned id) { return id >= kOffice2000 && id <= kOffice2007; }
    // The look of a command id; none for another id.
    static std::optional<ApplicationLook> ForId(unsigned id);
    // Gives the application the look's style and palette; the frame paints its work area itself.
    void Apply() const;
};
