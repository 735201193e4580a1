/*
 * Exercises the state machine that runs one procedure at a time, and the data slots it keeps.
 * Recorder procedures append a line to a shared journal from their lifecycle hooks, so comparing
 * the journal with an expected list checks both which hooks ran and in what order. Machine sets up
 * a manager with three of them; tests then start, change, update and shut it down, or request
 * changes from inside a procedure's own hooks. Refusals show in return values and in the number of
 * messages caught by a log sink.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/framework/procedure/ProcedureManager.h"

using namespace platform;

namespace {

using Journal = std::vector<std::string>;

/// Writes every hook call into a journal; `update` runs inside OnUpdate, `enter` inside OnEnter.
class Recorder : public ProcedureBase {
 public:
  // The journal is kept by reference and must outlive the recorder and any manager that still
  // calls its hooks.
  Recorder(Journal& journal, std::string name) : m_Journal(journal), m_Name(std::move(name)) {}

  std::string_view Name() const override { return m_Name; }

  void OnInit(ProcedureOwner& owner) override {
    ProcedureBase::OnInit(owner);
    Note("init");
  }
  void OnEnter(ProcedureOwner& owner) override {
    ProcedureBase::OnEnter(owner);
    Note("enter");
    // The note is written before the callback runs, so a change made by the callback appears in
    // the journal after the hook that caused it.
    if (enter) enter(owner);
  }
  void OnUpdate(ProcedureOwner& owner, float elapse, float realElapse) override {
    ProcedureBase::OnUpdate(owner, elapse, realElapse);
    // std::to_string prints six decimals, which is why the expected entries read like 0.500000.
    Note("update " + std::to_string(elapse) + " " + std::to_string(realElapse));
    if (update) update(owner);
  }
  void OnLeave(ProcedureOwner& owner, bool isShutdown) override {
    ProcedureBase::OnLeave(owner, isShutdown);
    Note(isShutdown ? "leave shutdown" : "leave");
    if (leave) leave(owner);
  }
  void OnDestroy(ProcedureOwner& owner) override {
    ProcedureBase::OnDestroy(owner);
    Note("destroy");
  }

  void Note(const std::string& what) { m_Journal.push_back(m_Name + " " + what); }
  // Lets a test's lambda change state the way a procedure does, with the owner handed to the hook,
  // and not through the manager.
  template <typename T>
  void Change(ProcedureOwner& owner) {
    ChangeState<T>(owner);
  }

  // Tests assign these after construction; one left empty is skipped.
  std::function<void(ProcedureOwner&)> enter, update, leave;

 private:
  Journal& m_Journal;
  std::string m_Name;
};

// This class and the two below add only a type and a name. They must be separate classes, because
// the manager finds procedures by their class.
class Launch final : public Recorder {
 public:
  explicit Launch(Journal& j) : Recorder(j, "Launch") {}
};
class Menu final : public Recorder {
 public:
  explicit Menu(Journal& j) : Recorder(j, "Menu") {}
};
class Play final : public Recorder {
 public:
  explicit Play(Journal& j) : Recorder(j, "Play") {}
};
// Never handed to a manager, so requests for it must be refused.
class Unused final : public ProcedureBase {
 public:
  std::string_view Name() const override { return "Unused"; }
};
/// Another class that claims Launch's name.
class NameTwin final : public Recorder {
 public:
  explicit NameTwin(Journal& j) : Recorder(j, "Launch") {}
};

// Holds a manager initialised with three recorders, none of them started. Console output is off
// from before the set-up until the manager is gone, while the sink goes on collecting messages for
// the tests to count.
struct Machine {
  Machine() {
    Log::SetConsoleEnabled(false);
    launch = std::make_shared<Launch>(journal);
    menu = std::make_shared<Menu>(journal);
    play = std::make_shared<Play>(journal);
    manager = std::make_unique<ProcedureManager>();
    manager->Initialize({launch, menu, play});
  }
  ~Machine() {
    // Destroyed by hand so that hooks run by the shutdown still find the journal and the silent
    // console. If a test has already reset the pointer, this does nothing.
    manager.reset();
    Log::SetConsoleEnabled(true);
  }

  // Members are built before the constructor body runs, so the sink is in place when Initialize is
  // called.
  CapturingLogSink log;
  Journal journal;
  std::shared_ptr<Launch> launch;
  std::shared_ptr<Menu> menu;
  std::shared_ptr<Play> play;
  std::unique_ptr<ProcedureManager> manager;
};

}  // namespace

TEST(ProcedureManager, InitialisesOnceThenStartsChangesAndShutsDownInOrder) {
  Machine m;
  EXPECT_EQ(m.journal, (Journal{"Launch init", "Menu init", "Play init"}));
  EXPECT_EQ(m.manager->CurrentProcedure(), nullptr);
  m.manager->Update(1.0f, 1.0f);  // nothing runs before the start

  m.journal.clear();
  EXPECT_TRUE(m.manager->StartProcedure<Launch>());
  // A second start is refused once a procedure is running; moving on takes ChangeState.
  EXPECT_FALSE(m.manager->StartProcedure<Menu>());
  m.manager->Update(0.5f, 0.25f);
  EXPECT_TRUE(m.manager->ChangeState<Menu>());
  EXPECT_EQ(m.manager->CurrentProcedure(), m.menu.get());
  m.manager->Shutdown();
  // Only the running procedure is left, with the shutdown flag set. Then each one is destroyed in
  // the order of registration, even Play, which was never entered.
  EXPECT_EQ(m.journal, (Journal{"Launch enter", "Launch update 0.500000 0.250000", "Launch leave",
                                "Menu enter", "Menu leave shutdown", "Launch destroy",
                                "Menu destroy", "Play destroy"}));
  EXPECT_EQ(m.manager->CurrentProcedure(), nullptr);
  EXPECT_FALSE(m.manager->HasProcedure<Launch>());

  m.journal.clear();
  m.manager.reset();  // a finished machine does not shut down twice
  EXPECT_TRUE(m.journal.empty());
}

TEST(ProcedureManager, ChangeInsideOnUpdateLetsTheUpdateFinishAndCallsNothingElseOfTheOldOne) {
  Machine m;
  // The change takes effect inside the call: Launch is left and Menu entered before Change
  // returns, and only then does the rest of the old update run. Menu gets its first update from
  // the next Update call, hence 0.2 and not 0.1.
  m.launch->update = [&](ProcedureOwner& owner) {
    m.launch->Change<Menu>(owner);
    m.launch->Note("rest of update");
  };
  m.manager->StartProcedure<Launch>();
  m.journal.clear();
  m.manager->Update(0.1f, 0.1f);
  m.manager->Update(0.2f, 0.2f);
  EXPECT_EQ(m.journal, (Journal{"Launch update 0.100000 0.100000", "Launch leave", "Menu enter",
                                "Launch rest of update", "Menu update 0.200000 0.200000"}));
}

TEST(ProcedureManager, ChangeInsideOnEnterPassesStraightOn) {
  Machine m;
  m.menu->enter = [&](ProcedureOwner& owner) { m.menu->Change<Play>(owner); };
  m.manager->StartProcedure<Launch>();
  m.journal.clear();
  m.manager->ChangeState<Menu>();
  EXPECT_EQ(m.journal, (Journal{"Launch leave", "Menu enter", "Menu leave", "Play enter"}));
  // The inner change happens while the outer one is still inside Menu's OnEnter, so the outer one
  // must not put Menu back as current when it finishes.
  EXPECT_EQ(m.manager->CurrentProcedure(), m.play.get());
}

TEST(ProcedureManager, RefusedChangesLeaveTheCurrentProcedureInPlace) {
  Machine m;
  EXPECT_FALSE(m.manager->ChangeState<Menu>());  // not started
  EXPECT_FALSE(m.manager->StartProcedure<Unused>());
  m.manager->StartProcedure<Launch>();
  EXPECT_FALSE(m.manager->ChangeState<Unused>());
  EXPECT_EQ(m.manager->CurrentProcedure(), m.launch.get());

  bool refused = false;
  // A procedure being left may not redirect the change: its own request is refused, and the change
  // to Menu that is under way completes.
  m.launch->leave = [&](ProcedureOwner& owner) { refused = !owner.ChangeState<Play>(); };
  EXPECT_TRUE(m.manager->ChangeState<Menu>());
  EXPECT_TRUE(refused);
  EXPECT_EQ(m.manager->CurrentProcedure(), m.menu.get());
  // One error for each refusal: the change before the start, the start of Unused, the change to
  // Unused and the change from inside OnLeave.
  EXPECT_EQ(m.log.Messages(LogLevel::Error).size(), 4u);
}

TEST(ProcedureManager, FindsProceduresByTheirExactClassAndRefusesDuplicatesAndNulls) {
  Journal journal;
  Log::SetConsoleEnabled(false);
  CapturingLogSink log;
  auto first = std::make_shared<Launch>(journal);
  auto second = std::make_shared<Launch>(journal);
  auto twin = std::make_shared<NameTwin>(journal);
  // Declared after the journal and so destroyed before it, which keeps the journal valid for hooks
  // run while the manager is torn down.
  ProcedureManager manager;
  // Three of the four entries are refused with one error each: the null, the second Launch and the
  // twin with a taken name. The first Launch is kept and is the only one initialised.
  manager.Initialize({first, nullptr, second, twin});
  Log::SetConsoleEnabled(true);

  EXPECT_EQ(manager.GetProcedure<Launch>(), first.get());
  EXPECT_FALSE(manager.HasProcedure<Recorder>());  // a base class is not a procedure of its own
  EXPECT_FALSE(manager.HasProcedure<NameTwin>());  // nor is a second one of the same name
  EXPECT_EQ(manager.GetProcedure<Menu>(), nullptr);
  EXPECT_EQ(journal, (Journal{"Launch init"}));
  EXPECT_EQ(log.Messages(LogLevel::Error).size(), 3u);
}

TEST(ProcedureManager, TellsTheRunningProcedureByClassAndFindsOnesByName) {
  Machine m;
  EXPECT_FALSE(m.manager->IsCurrent<Launch>());  // nothing runs yet
  m.manager->StartProcedure<Launch>();
  EXPECT_TRUE(m.manager->IsCurrent<Launch>());
  // The match is on the exact class, so a base of the running procedure does not count.
  EXPECT_FALSE(m.manager->IsCurrent<Recorder>());
  EXPECT_FALSE(m.manager->IsCurrent<Menu>());
  m.manager->ChangeState<Menu>();
  EXPECT_TRUE(m.manager->IsCurrent<Menu>());
  EXPECT_EQ(m.manager->CurrentProcedure()->Name(), "Menu");

  EXPECT_EQ(m.manager->FindProcedure("Play"), m.play.get());
  // Names are compared with regard to case.
  EXPECT_EQ(m.manager->FindProcedure("play"), nullptr);
  EXPECT_EQ(m.manager->FindProcedure("Unused"), nullptr);
  EXPECT_EQ(m.manager->FindProcedure(""), nullptr);
}

TEST(ProcedureData, SlotsHoldEitherKindAndAnswerWithDefaultsOtherwise) {
  Log::SetConsoleEnabled(false);
  CapturingLogSink log;
  ProcedureManager manager;
  auto form = std::make_shared<Object>();

  EXPECT_FALSE(manager.HasData("NextSceneId"));
  // Reading a slot that does not exist returns the caller's fallback and does not create the slot.
  EXPECT_EQ(manager.GetIntData("NextSceneId", 4), 4);
  EXPECT_EQ(manager.GetObjectData("CloseForm"), nullptr);

  manager.SetData("NextSceneId", 2);
  manager.SetData("CloseForm", form);
  EXPECT_EQ(manager.GetIntData("NextSceneId", 4), 2);
  EXPECT_EQ(manager.GetObjectData("CloseForm"), form);

  manager.SetData("CloseForm", nullptr);  // an empty object variable is still a slot
  EXPECT_TRUE(manager.HasData("CloseForm"));
  EXPECT_EQ(manager.GetObjectData("CloseForm"), nullptr);

  // The object replaces the 2 stored before, so the integer read below gives its own fallback of
  // -1 and not the old number.
  manager.SetData("NextSceneId", form);  // a slot may change kind
  EXPECT_EQ(manager.GetIntData("NextSceneId", -1), -1);
  manager.SetData("CloseForm", 3);
  EXPECT_EQ(manager.GetObjectData("CloseForm"), nullptr);
  EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 2u);

  // The result tells whether there was a slot to remove, so the second call returns false.
  EXPECT_TRUE(manager.RemoveData("CloseForm"));
  EXPECT_FALSE(manager.RemoveData("CloseForm"));
  EXPECT_FALSE(manager.HasData("CloseForm"));

  manager.SetData("", 1);
  EXPECT_FALSE(manager.HasData(""));
  EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
  Log::SetConsoleEnabled(true);
}
