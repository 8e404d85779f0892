/*
 * Pins down the basic contract of Event: handlers run in subscription order, a token removes its
 * handler when it is destroyed, and the list may change during a raise. A parameterised test
 * applies one mutation from the middle handler of three, then raises again to separate immediate
 * effects from those that wait for the next raise. The remaining tests cover nested raises and an
 * event destroyed by its own handler.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/event/Event.h"

using engine::Event;
using engine::Subscription;

TEST(Event, RaisesInSubscriptionOrder) {
  Event<int> e;
  std::vector<int> seen;
  // The factors 1 and 10 make the order visible: Raise(2) logs 2, then 20.
  auto a = e.Subscribe([&](int v) { seen.push_back(v * 1); });
  auto b = e.Subscribe([&](int v) { seen.push_back(v * 10); });
  e.Raise(2);
  EXPECT_EQ(seen, (std::vector<int>{2, 20}));
}

TEST(Event, TokenUnsubscribesOnDestructionAndSurvivesTheEvent) {
  std::vector<int> seen;
  Subscription outlives;
  {
    Event<> e;
    {
      // This token ends with the inner block, so the second raise finds no handler and 1 is logged
      // only once.
      auto t = e.Subscribe([&] { seen.push_back(1); });
      e.Raise();
    }
    e.Raise();
    outlives = e.Subscribe([&] { seen.push_back(2); });
  }
  outlives.Reset();  // the event is gone: nothing happens
  EXPECT_EQ(seen, (std::vector<int>{1}));
}

// Mutations during a raise: what runs in this raise and what runs in the next.
struct RaiseCase {
  const char* name;
  int action;  // 0 remove self, 1 remove later handler, 2 remove earlier handler, 3 add handler, 4 clear
  // Handlers log their own number: 1, 2 and 3 for the initial ones, 4 for the one added.
  std::vector<int> firstRaise;
  std::vector<int> secondRaise;
};

class EventMutationTest : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(EventMutationTest, HandlersMayChangeTheListWhileRaised) {
  const RaiseCase c = GetParam();
  Event<> e;
  std::vector<int> seen;
  std::optional<Subscription> first, second, third, added;
  first = e.Subscribe([&] { seen.push_back(1); });
  // Sits in the middle, so a case can remove a neighbour that has already run or one that is still
  // due.
  second = e.Subscribe([&] {
    seen.push_back(2);
    switch (c.action) {
      case 0: second.reset(); break;
      case 1: third.reset(); break;
      case 2: first.reset(); break;
      case 3:
        // This handler runs in the second raise too. Without the guard it would replace the token
        // there, dropping handler 4 before its turn, and the expected 4 would be missing.
        if (!added) added = e.Subscribe([&] { seen.push_back(4); });
        break;
      case 4: e.Clear(); break;
    }
  });
  third = e.Subscribe([&] { seen.push_back(3); });
  e.Raise();
  EXPECT_EQ(seen, c.firstRaise) << c.name;
  seen.clear();
  e.Raise();
  EXPECT_EQ(seen, c.secondRaise) << c.name;
}

// Removal counts at once, so removing the later handler or clearing leaves 3 out of the first
// raise. An added handler first runs in the second raise.
INSTANTIATE_TEST_SUITE_P(Cases, EventMutationTest,
                         ::testing::Values(RaiseCase{"remove self", 0, {1, 2, 3}, {1, 3}},
                                           RaiseCase{"remove later", 1, {1, 2}, {1, 2}},
                                           RaiseCase{"remove earlier", 2, {1, 2, 3}, {2, 3}},
                                           RaiseCase{"add during raise", 3, {1, 2, 3}, {1, 2, 3, 4}},
                                           RaiseCase{"clear during raise", 4, {1, 2}, {}}));

TEST(Event, NestedRaiseSeesTheSameHandlers) {
  Event<int> e;
  std::vector<int> seen;
  auto a = e.Subscribe([&](int depth) {
    // The nested raise runs to its end inside the first handler: 0, then 1 and 11, and only then
    // the outer 10.
    seen.push_back(depth);
    if (depth == 0) e.Raise(1);
  });
  auto b = e.Subscribe([&](int depth) { seen.push_back(10 + depth); });
  e.Raise(0);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 11, 10}));
}

TEST(Event, MemberEventDestroyedDuringItsOwnRaiseIsSafe) {
  auto owner = std::make_unique<Event<>>();
  int after = 0;
  // Only the event goes away here. Token b is still held, so its handler keeps its turn in the
  // running raise.
  auto a = owner->Subscribe([&] { owner.reset(); });
  auto b = owner->Subscribe([&] { ++after; });
  owner->Raise();
  EXPECT_EQ(after, 1);  // the raise finishes on the state it started with
}
