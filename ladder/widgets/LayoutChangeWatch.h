#pragma once
#include <QObject>
#include <functional>
#include <vector>

class CLogicProgView;

// Where a change of what the ladder windows lay out is noticed. Each time the event loop has handled what came in
// (a command, a key, a dialog's answer, the PLC's reply) and is about to wait, every ladder window in sight whose
// unit's layout is due (CLogicProgModel::IsLayoutDue: one of the layout's inputs changed, or networks were marked)
// paints again, so that no command that changes an input has to ask for it.
class LayoutChangeWatch : public QObject {
public:
    // `views` lists the open ladder windows' views.
    explicit LayoutChangeWatch(std::function<std::vector<CLogicProgView*>()> views, QObject* parent = nullptr);

private:
    void PaintDueViews() const;

    std::function<std::vector<CLogicProgView*>()> m_views;
};
