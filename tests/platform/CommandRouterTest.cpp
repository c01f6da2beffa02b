/*
 * Tests the command router, which passes a command id along a chain of view, document, frame and
 * application targets and works out menu state from update handlers. The fixture gives each place
 * its own CCmdTarget and wires all four into the router. Handle maps a command on a target to a
 * handler that appends a name to log, so each test reads which target ran from the log. The tests
 * cover which target wins, how update handlers enable, check and mark commands, handlers that
 * throw, overlapping id ranges, and QActions bound to ids.
 */
#include "platform/CommandRouter.h"

#include "platform/ArchiveException.h"
#include "tests/support/ScriptedPrompts.h"

#include <QAction>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The four places a command can be handled, each logging its name when it handles one.
class CommandRouterTest : public testing::Test {
protected:
    // Starts with the view active, with the document behind it; the first test sets the active
    // view again in every case because one of its cases clears it.
    CommandRouterTest() {
        router.SetActiveView(&view, &document);
        router.SetFrame(&frame);
        router.SetApplication(&application);
    }

    // The handler copies name because it runs long after this call returns, and it captures this
    // to reach log.
    void Handle(CCmdTarget& target, const std::string& name, unsigned id) {
        target.MapCommand(id, [this, name] { log.push_back(name); });
    }

    // The router is declared after the targets it points to, so it is destroyed before them.
    CCmdTarget view, document, frame, application;
    CommandRouter router;
    std::vector<std::string> log;
};

} // namespace

TEST_F(CommandRouterTest, TheFirstTargetInTheChainThatHandlesACommandTakesIt) {
    struct Case {
        std::vector<std::string> handlers;
        bool withView;
        const char* expected; // null: nobody
    };
    // Each case lists the targets that handle the id, in chain order. With no active view the view
    // and document handlers are passed over, so the application takes it. With no handler at all
    // nobody runs.
    const Case cases[] = {
        {{"view", "document", "frame", "application"}, true, "view"},
        {{"document", "frame", "application"}, true, "document"},
        {{"frame", "application"}, true, "frame"},
        {{"application"}, true, "application"},
        {{"view", "document", "application"}, false, "application"},
        {{}, true, nullptr},
    };
    // The id goes up before each case, so the cases use 32847 to 32852 and handlers mapped by
    // earlier cases never answer a later one.
    unsigned id = 32846;
    for (const Case& c : cases) {
        ++id;
        for (const std::string& name : c.handlers) {
            CCmdTarget& target = name == "view"       ? view
                                 : name == "document" ? document
                                 : name == "frame"    ? frame
                                                      : application;
            Handle(target, name, id);
        }
        if (c.withView)
            router.SetActiveView(&view, &document);
        else
            router.SetActiveView(nullptr, nullptr);
        // Only this Execute's entries are compared.
        log.clear();
        // Execute returns true only when some target ran a handler.
        EXPECT_EQ(router.Execute(id), c.expected != nullptr) << id;
        EXPECT_EQ(log, c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{}) << id;
    }
}

TEST_F(CommandRouterTest, MenuStateFollowsUpdateHandlersAndWhetherAHandlerExists) {
    auto nothing = [](CCmdUI&) {};
    frame.MapCommand(32868, [] {});
    frame.MapUpdate(32868, [](CCmdUI& ui) { ui.Enable(false); });
    frame.MapCommand(32871, [] {});
    frame.MapUpdate(32871, nothing);
    frame.MapCommand(32866, [] {});
    // The update handler and the command handler may sit on different targets: the frame sets the
    // state while the application handles the command.
    frame.MapUpdate(34516, [](CCmdUI& ui) { ui.SetCheck(1); });
    application.MapCommand(34516, [] {});
    // An update handler that leaves the state alone does not enable a command that has no handler.
    frame.MapUpdate(32859, nothing);
    // The view comes before the frame, so its update handler decides and the frame's is never
    // reached.
    view.MapUpdate(32913, [](CCmdUI& ui) { ui.Enable(true); });
    frame.MapUpdate(32913, [](CCmdUI& ui) { ui.Enable(false); });

    struct Case {
        unsigned id;
        bool enabled;
    };
    const Case cases[] = {
        {32868, false}, // disabled by its update handler
        {32871, true},  // update handler does nothing, a handler exists
        {32866, true},  // handler without update handler
        {34516, true},  // update handler on the frame, handler on the application
        {32859, false}, // update handler does nothing and nobody handles it
        {32913, true},  // the view's update handler comes first
        {40000, false}, // nobody knows it
    };
    for (const Case& c : cases)
        EXPECT_EQ(router.Update(c.id).IsEnabled(), c.enabled) << c.id;
    // Check is optional. It holds the value an update handler set, and stays empty when none
    // called SetCheck.
    EXPECT_EQ(router.Update(34516).Check(), 1);
    EXPECT_FALSE(router.Update(32866).Check().has_value());
}

TEST_F(CommandRouterTest, ADisabledCommandDoesNotRun) {
    bool projectLoaded = false;
    Handle(frame, "compile", 32913);
    // The update handler reads projectLoaded by reference, so changing the flag changes the result
    // of the next Execute.
    frame.MapUpdate(32913, [&](CCmdUI& ui) { ui.Enable(projectLoaded); });
    // The update handler runs first, and a disabled result stops Execute before the command
    // handler.
    EXPECT_FALSE(router.Execute(32913));
    EXPECT_TRUE(log.empty());
    projectLoaded = true;
    EXPECT_TRUE(router.Execute(32913));
    EXPECT_EQ(log, std::vector<std::string>{"compile"});
}

TEST_F(CommandRouterTest, AThrowingCommandIsShownAndReachesNoFurther) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        QString shown;
    };
    const Case cases[] = {
        {"editing rule", [] { throw std::runtime_error("元件不能放在此处"); }, QStringLiteral("元件不能放在此处")},
        {"damaged stream",
         [] { throw CArchiveException(CArchiveException::Cause::EndOfFile, QStringLiteral("The archive ends early")); },
         QStringLiteral("The archive ends early")},
    };
    for (const Case& c : cases) {
        // A fresh ScriptedPrompts for each case, so Shown holds only that case's message box,
        // answered with IDOK.
        ScriptedPrompts prompts;
        prompts.AnswerMessageBox(IDOK);
        int networks = 4;
        // Each case maps the same id again. The handler throws before ++networks, so networks
        // staying at 4 shows nothing after the throw ran.
        view.MapCommand(32960, [&] {
            c.fail();
            ++networks;
        });
        // Execute returns normally for a std::runtime_error and for a CArchiveException alike. The
        // exception's message becomes the box text with an OK button only.
        EXPECT_NO_THROW(router.Execute(32960)) << c.name;
        EXPECT_EQ(networks, 4) << c.name;
        ASSERT_EQ(prompts.Shown().size(), 1) << c.name;
        EXPECT_EQ(prompts.Shown()[0].text, c.shown) << c.name;
        EXPECT_EQ(prompts.Shown()[0].Buttons(), unsigned(MB_OK)) << c.name;
    }
    // The router goes on serving commands.
    Handle(frame, "compile", 32913);
    // A command that threw leaves the router able to run the next command.
    EXPECT_TRUE(router.Execute(32913));
    EXPECT_EQ(log, std::vector<std::string>{"compile"});
}

TEST_F(CommandRouterTest, RangesCarryTheIdAndMarkTheCurrentLook) {
    unsigned look = 32830;
    // The range bounds are inclusive, and the handler receives the id that was executed.
    frame.MapCommandRange(32826, 32831, [&](unsigned id) { look = id; });
    // Each id in the range shows the radio mark only when it equals the current look.
    frame.MapUpdateRange(32826, 32831, [&](CCmdUI& ui) { ui.SetRadio(ui.ID() == look); });

    EXPECT_TRUE(router.Execute(32831));
    EXPECT_EQ(look, 32831u);
    // Every id in the range is enabled because the range handler covers it, and only 32831 is
    // marked.
    for (unsigned id = 32826; id <= 32831; ++id) {
        const CCmdUI state = router.Update(id);
        EXPECT_TRUE(state.IsEnabled()) << id;
        EXPECT_EQ(state.Radio(), id == 32831) << id;
    }
    // One past each end of the range is not handled.
    EXPECT_FALSE(router.Execute(32832));
    EXPECT_FALSE(router.Execute(32825));
}

TEST_F(CommandRouterTest, ASingleIdAndALaterRangeOverrideAnEarlierRange) {
    frame.MapCommandRange(32940, 32942, [&](unsigned) { log.push_back("base range"); });
    frame.MapCommandRange(32942, 32942, [&](unsigned) { log.push_back("later range"); });
    Handle(frame, "single", 32940);
    // 32940 goes to the single-id handler over the range, 32941 is only in the base range, and at
    // 32942 the later range wins over the earlier one.
    router.Execute(32940);
    router.Execute(32941);
    router.Execute(32942);
    EXPECT_EQ(log, (std::vector<std::string>{"single", "base range", "later range"}));
}

TEST_F(CommandRouterTest, BoundActionsRunTheirCommandAndShowItsState) {
    unsigned language = 33086;
    frame.MapCommandRange(33085, 33086, [&](unsigned id) { language = id; });
    frame.MapUpdateRange(33085, 33086, [&](CCmdUI& ui) {
        ui.SetRadio(ui.ID() == language);
        ui.SetText(ui.ID() == 33085 ? QStringLiteral("English") : QStringLiteral("中文"));
    });
    // orphan is bound to an id nobody handles, and unbound is never bound.
    QAction english, chinese, orphan, unbound;
    router.Bind(english, 33085);
    router.Bind(chinese, 33086);
    router.Bind(orphan, 40000);
    unbound.setText(QStringLiteral("kept"));

    // Triggering a bound action executes its id through the router.
    english.trigger();
    EXPECT_EQ(language, 33085u);
    // Refresh copies the update state of the action's id into it: checked, checkable, text and
    // enabled.
    for (QAction* action : {&english, &chinese, &orphan, &unbound})
        router.Refresh(*action);
    EXPECT_TRUE(english.isChecked());
    EXPECT_FALSE(chinese.isChecked());
    EXPECT_TRUE(chinese.isCheckable());
    EXPECT_EQ(english.text(), u"English");
    EXPECT_EQ(chinese.text(), u"中文");
    // With no handler for 40000 the bound action is disabled, while the unbound action keeps its
    // own state and text.
    EXPECT_FALSE(orphan.isEnabled());
    EXPECT_TRUE(unbound.isEnabled());
    EXPECT_EQ(unbound.text(), u"kept");
    // CommandId reads back the id that Bind stored on the action.
    EXPECT_EQ(CommandRouter::CommandId(chinese), 33086u);
}
