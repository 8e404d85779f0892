/*
 * Exercises events at their limits: handlers that remove, replace or add handlers while a raise is
 * running, tokens that outlive their event, and static events cleared through a registry. The
 * Subscription returned by Subscribe keeps its handler in the list until it is reset, overwritten
 * or destroyed. Handlers write to locals captured by reference, so the logged numbers or counts
 * show which of them ran.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/event/Event.h"
#include "engine/event/StaticEvent.h"

using engine::Event;
using engine::StaticEvent;
using engine::StaticEventRegistry;
using engine::Subscription;

TEST(EventEdge, RaisingWithNoHandlersDoesNothing) {
  Event<int> e;
  e.Raise(1);
  EXPECT_TRUE(e.Empty());
}

TEST(EventEdge, MovedTokenKeepsTheSubscriptionAndMoveAssignDropsTheOldOne) {
  Event<> e;
  int a = 0, b = 0;
  Subscription first = e.Subscribe([&] { ++a; });
  Subscription moved = std::move(first);
  EXPECT_FALSE(first.Active());
  EXPECT_TRUE(moved.Active());
  first.Reset();  // a moved-from token is inert
  e.Raise();
  EXPECT_EQ(a, 1);
  // The right side subscribes first and the assignment then drops the old handler, so both exist
  // for a moment and one remains.
  moved = e.Subscribe([&] { ++b; });  // the handler it held goes
  e.Raise();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(e.HandlerCount(), 1u);
}

TEST(EventEdge, TokenOfADeadEventIsInactive) {
  Subscription s;
  {
    Event<> e;
    s = e.Subscribe([] {});
    EXPECT_TRUE(s.Active());
  }
  EXPECT_FALSE(s.Active());
  s.Reset();
}

TEST(EventEdge, RemovalInANestedRaiseHoldsInTheOuterRaise) {
  Event<int> e;
  std::vector<int> seen;
  // An optional lets a handler destroy the token in the middle of a raise with reset().
  std::optional<Subscription> last;
  Subscription first = e.Subscribe([&](int depth) {
    // The tens digit is the depth and the units digit the handler. The outer raise logs 1, the
    // nested one logs 11 and 12, and there the second handler removes the third. So 13 never
    // appears, and the outer raise goes on with 2 but skips 3.
    seen.push_back(depth * 10 + 1);
    if (depth == 0) e.Raise(1);
  });
  Subscription second = e.Subscribe([&](int depth) {
    seen.push_back(depth * 10 + 2);
    if (depth == 1) last.reset();
  });
  last = e.Subscribe([&](int depth) { seen.push_back(depth * 10 + 3); });
  e.Raise(0);
  EXPECT_EQ(seen, (std::vector<int>{1, 11, 12, 2}));
  EXPECT_EQ(e.HandlerCount(), 2u);
}

TEST(EventEdge, HandlerReplacingItselfDuringARaise) {
  Event<> e;
  std::vector<int> seen;
  // Declared apart from its assignment so that the handler can capture it by reference and
  // overwrite it.
  Subscription token;
  token = e.Subscribe([&] {
    seen.push_back(1);
    token = e.Subscribe([&] { seen.push_back(2); });  // drops the running handler, adds another
  });
  e.Raise();
  e.Raise();
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(e.HandlerCount(), 1u);
}

TEST(EventEdge, EveryHandlerRemovedDuringARaise) {
  Event<> e;
  int calls = 0;
  std::vector<Subscription> tokens;
  for (int i = 0; i < 5; ++i) {
    tokens.push_back(e.Subscribe([&] {
      ++calls;
      // The first handler empties the list while four others are still due in this raise; they
      // must be skipped, so calls stays at 1.
      tokens.clear();  // every token, this handler's included
    }));
  }
  e.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(e.Empty());
  e.Raise();
  EXPECT_EQ(calls, 1);
}

TEST(EventEdge, ClearThenSubscribeDuringARaise) {
  Event<> e;
  std::vector<int> seen;
  std::optional<Subscription> added;
  Subscription a = e.Subscribe([&] {
    seen.push_back(1);
    // Clear also drops b, although its token is still alive, so 2 is never logged. The handler
    // added next waits for the following raise, which logs 9.
    e.Clear();
    added = e.Subscribe([&] { seen.push_back(9); });
  });
  Subscription b = e.Subscribe([&] { seen.push_back(2); });
  e.Raise();
  EXPECT_EQ(seen, (std::vector<int>{1}));
  seen.clear();
  e.Raise();
  EXPECT_EQ(seen, (std::vector<int>{9}));
  EXPECT_EQ(e.HandlerCount(), 1u);
}

TEST(EventEdge, ManyHandlersKeepTheirOrderWhenEveryOtherLeaves) {
  Event<> e;
  std::vector<int> seen;
  std::vector<Subscription> tokens;
  for (int i = 0; i < 1000; ++i) tokens.push_back(e.Subscribe([&seen, i] { seen.push_back(i); }));
  // Resetting the even indices leaves 1, 3, ... 999: 500 handlers, where position i holds 2 * i +
  // 1.
  for (std::size_t i = 0; i < tokens.size(); i += 2) tokens[i].Reset();
  e.Raise();
  ASSERT_EQ(seen.size(), 500u);
  for (std::size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], static_cast<int>(2 * i + 1));
}

TEST(EventEdge, MemberMethodHandlers) {
  struct Counter {
    int total = 0;
    void Add(int v) { total += v; }
  } counter;
  Event<int> e;
  // The handler works on counter itself, which is declared before the token and therefore outlives
  // the subscription.
  Subscription s = e.Subscribe(&counter, &Counter::Add);
  e.Raise(3);
  // The call operator raises just as Raise does: 3 + 4 = 7.
  e(4);
  EXPECT_EQ(counter.total, 7);
}

TEST(EventEdge, EventDestroyedByAHandlerWhileAnotherTokenResetsLater) {
  auto owner = std::make_unique<Event<>>();
  std::optional<Subscription> later;
  int ran = 0;
  Subscription a = owner->Subscribe([&] {
    // Destroying the event does not by itself cancel the handlers still due in this raise;
    // resetting the later token does, so ran stays 0.
    owner.reset();
    later.reset();  // the event is gone but its state lives until the raise ends
  });
  later = owner->Subscribe([&] { ++ran; });
  owner->Raise();
  EXPECT_EQ(ran, 0);
}

namespace {
// Lives as long as the program, so a handler left on it would outlast its test; the tokens below
// are locals and take theirs away.
StaticEvent<int> gWaveEnded;
}

TEST(EventEdge, StaticEventsAreClearedAllAtOnce) {
  int calls = 0;
  Subscription s = gWaveEnded.Subscribe([&](int) { ++calls; });
  // Empties the event without naming it. The event stays usable, as the new subscription below
  // shows.
  StaticEventRegistry::ClearAll();
  gWaveEnded.Raise(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(gWaveEnded.HandlerCount(), 0u);
  s.Reset();  // harmless after the clear
  Subscription again = gWaveEnded.Subscribe([&](int) { ++calls; });
  gWaveEnded.Raise(1);
  EXPECT_EQ(calls, 1);
}

TEST(EventEdge, StaticEventUnregistersWhenDestroyed) {
  {
    StaticEvent<> local;
    // Locals are destroyed in reverse order, so this token goes before its event.
    Subscription s = local.Subscribe([] {});
  }
  StaticEventRegistry::ClearAll();  // must not touch the destroyed event
  SUCCEED();
}
