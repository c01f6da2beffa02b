#pragma once
#include <QString>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class QAction;

// The state an update handler gives a command: enabled, check or radio mark, text. Unset parts stay as they are.
class CCmdUI {
public:
    explicit CCmdUI(unsigned id) : m_id(id) {}

    unsigned ID() const { return m_id; }

    void Enable(bool on = true);
    // 0 unchecked, 1 checked, 2 indeterminate.
    void SetCheck(int check = 1);
    void SetRadio(bool on = true);
    void SetText(const QString& text);

    bool IsEnabled() const { return m_enabled; }
    bool EnableChanged() const { return m_enableChanged; }
    std::optional<int> Check() const { return m_check; }
    std::optional<bool> Radio() const { return m_radio; }
    std::optional<QString> Text() const { return m_text; }

    // Shows the state on an action; a check or radio mark makes it checkable.
    void ApplyTo(QAction& action) const;

private:
    unsigned m_id;
    bool m_enabled = true;
    bool m_enableChanged = false;
    std::optional<int> m_check;
    std::optional<bool> m_radio;
    std::optional<QString> m_text;
};

// What the router asks a target: run the command, update its state, or only say whether it would run it.
enum class CmdMsg { Command, Update, Probe };

// Something that handles numbered commands: a map of command handlers and of update handlers, single ids or
// ranges. A single id is looked up before the ranges; among ranges the one mapped last wins, so a subclass can
// override what its base mapped.
class CCmdTarget {
public:
    using CommandHandler = std::function<void()>;
    using RangeHandler = std::function<void(unsigned id)>;
    using UpdateHandler = std::function<void(CCmdUI& ui)>;

    virtual ~CCmdTarget() = default;

    void MapCommand(unsigned id, CommandHandler handler);
    void MapCommandRange(unsigned first, unsigned last, RangeHandler handler);
    void MapUpdate(unsigned id, UpdateHandler handler);
    void MapUpdateRange(unsigned first, unsigned last, UpdateHandler handler);

    // True when this target has a handler of that kind for the id (and, for Command and Update, ran it).
    // Targets that pass commands on to an inner object override this.
    virtual bool OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* ui);

private:
    // Single ids and ranges of one kind of handler.
    template <class Handler> class HandlerMap {
    public:
        void Add(unsigned id, Handler handler) { m_singles[id] = std::move(handler); }
        void Add(unsigned first, unsigned last, Handler handler);
        const Handler* Find(unsigned id) const;

    private:
        struct Range {
            unsigned first;
            unsigned last;
            Handler handler;
        };
        std::unordered_map<unsigned, Handler> m_singles;
        std::vector<Range> m_ranges;
    };

    HandlerMap<RangeHandler> m_commands;
    HandlerMap<UpdateHandler> m_updates;
};
