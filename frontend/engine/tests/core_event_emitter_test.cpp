/*
 * Exercises EventEmitter<int> by registering lambdas that append to a local record, emitting small
 * integers and comparing that record with the expected calls. The tests pin down the order of
 * regular and one-shot listeners, how a key or a Disposable ends one registration, and what an
 * emit does when a listener throws, emits again, changes the list or destroys the emitter.
 * Listener errors show up in the log sink, which is shared state, so whoever replaces it must put
 * the previous one back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/event_emitter.h"
#include "core/log.h"

namespace velmo {
namespace {

// Captures the error log for the life of the fixture.
class CapturedLog {
 public:
  CapturedLog() {
    // The sink holds this, so the object must stay in place while the sink is installed. Each line
    // arrives as a view and is copied into a string to be kept.
    previous_ = setLogSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  // Runs before the members are destroyed, so the sink stops pointing at lines while lines still
  // exists.
  ~CapturedLog() { setLogSink(std::move(previous_)); }
  std::vector<std::string> lines;

 private:
  LogSink previous_;
};

using Emitter = EventEmitter<int>;

TEST(EventEmitter, CallsListenersInOrderThenOneShotListenersOnce) {
  Emitter emitter;
  std::vector<std::string> calls;
  EXPECT_FALSE(emitter.hasListeners());
  // Registered before a and b but expected after them: regular listeners run first in an emit,
  // whatever the order of registration.
  emitter.addOnceListener([&](int v) { calls.push_back("once" + std::to_string(v)); });
  EXPECT_TRUE(emitter.hasListeners());
  emitter.addListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
  emitter.addListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
  emitter.emit(1);
  emitter.emit(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "once1", "a2", "b2"}));
}

TEST(EventEmitter, DisposeRemovesExactlyItsRegistrationAndIsIdempotent) {
  Emitter emitter;
  int calls = 0;
  auto key = Emitter::makeKey([&](int) { ++calls; });
  Disposable first = emitter.addListener(key);
  Disposable second = emitter.addListener(key);
  emitter.emit(0);
  EXPECT_EQ(calls, 2);  // added twice, called twice
  first.dispose();
  // The same key is still registered through second. A repeated dispose must not take that one
  // too, or the count below would stay at 2 instead of reaching 3.
  first.dispose();
  EXPECT_TRUE(first.disposed());
  emitter.emit(0);
  EXPECT_EQ(calls, 3);
  second.dispose();
  emitter.emit(0);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(emitter.hasListeners());
}

TEST(EventEmitter, RemoveListenerTakesOneOccurrenceAndLeavesOneShots) {
  Emitter emitter;
  int regular = 0, once = 0;
  auto key = Emitter::makeKey([&](int) { ++regular; });
  emitter.addListener(key);
  emitter.addListener(key);
  emitter.addOnceListener([&](int) { ++once; });
  EXPECT_TRUE(emitter.removeListener(key));
  emitter.emit(0);
  EXPECT_EQ(regular, 1);
  EXPECT_EQ(once, 1);
  EXPECT_TRUE(emitter.removeListener(key));
  EXPECT_FALSE(emitter.removeListener(key));
  EXPECT_FALSE(emitter.removeListener(Emitter::makeKey([](int) {})));
}

TEST(EventEmitter, EmitUsesTheListAsItWasWhenEmitStarted) {
  Emitter emitter;
  std::vector<std::string> calls;
  // Starts empty so that the first listener can capture it by reference; it must be assigned
  // before the first emit. The emit of 1 disposes it again, which changes nothing.
  Disposable second;
  emitter.addListener([&](int v) {
    calls.push_back("first");
    second.dispose();  // removed during the emit: still hears this one
    if (v == 0) emitter.addListener([&](int) { calls.push_back("late"); });
  });
  second = emitter.addListener([&](int) { calls.push_back("second"); });
  emitter.emit(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  emitter.emit(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(EventEmitter, OneShotAddedByAOneShotWaitsForTheNextEmit) {
  Emitter emitter;
  std::vector<int> seen;
  emitter.addOnceListener([&](int v) {
    seen.push_back(v);
    // Adding 10 tells the inner listener from the outer one: 12 is the inner one hearing 2, and 3
    // finds no listener left.
    emitter.addOnceListener([&](int w) { seen.push_back(10 + w); });
  });
  emitter.emit(1);
  emitter.emit(2);
  emitter.emit(3);
  EXPECT_EQ(seen, (std::vector<int>{1, 12}));
}

TEST(EventEmitter, ReentrantEmitReachesEveryListener) {
  Emitter emitter;
  std::vector<int> seen;
  emitter.addListener([&](int v) {
    seen.push_back(v);
    // The nested emit runs to its end before the outer one goes on, giving 1, 2, 102, then 101.
    // The test on v stops endless recursion.
    if (v == 1) emitter.emit(2);
  });
  emitter.addListener([&](int v) { seen.push_back(100 + v); });
  emitter.emit(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 102, 101}));
}

TEST(EventEmitter, AThrowingListenerIsLoggedAndTheOthersStillRun) {
  CapturedLog log;
  Emitter emitter;
  std::vector<std::string> calls;
  emitter.addListener([&](int) {
    calls.push_back("a");
    throw std::runtime_error("boom");
  });
  emitter.addListener([&](int) {
    calls.push_back("b");
    throw 42;  // not a std::exception
  });
  emitter.addOnceListener([&](int) {
    calls.push_back("once");
    throw std::logic_error("once failed");
  });
  emitter.addListener([&](int) { calls.push_back("c"); });
  EXPECT_NO_THROW(emitter.emit(0));
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "once"}));
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Error in event listener: boom",
                                                 "Error in event listener: unknown error",
                                                 "Error in event listener: once failed"}));
}

TEST(EventEmitter, PipeForwardsUntilDisposedAndOutlivesItsTarget) {
  Emitter source;
  std::vector<int> seen;
  Disposable pipe;
  {
    Emitter target;
    target.addListener([&](int v) { seen.push_back(v); });
    pipe = source.pipe(target);
    source.emit(1);
    pipe.dispose();
    source.emit(2);
    // A disposed pipe can be set up again; 2 was emitted between the two pipes and is lost.
    pipe = source.pipe(target);
    source.emit(3);
  }
  source.emit(4);  // target gone: nothing happens
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
  pipe.dispose();
  EXPECT_FALSE(source.hasListeners());
}

TEST(EventEmitter, HandlesAndListenersSurviveTheEmitter) {
  Disposable handle;
  int calls = 0;
  {
    auto emitter = std::make_unique<Emitter>();
    handle = emitter->addListener([&](int) { ++calls; });
    // A listener that destroys the emitter while it emits.
    emitter->addListener([&](int) { emitter.reset(); });
    // Runs when the emitter is already destroyed, so emit must not depend on the emitter's own
    // members to reach it. The first and third listeners make the count 2.
    emitter->addListener([&](int) { ++calls; });
    emitter->emit(0);
    EXPECT_EQ(emitter, nullptr);
  }
  EXPECT_EQ(calls, 2);
  handle.dispose();  // emitter gone: a no-op
  EXPECT_TRUE(handle.disposed());
}

TEST(EventEmitter, AFailingLogSinkDoesNotBreakTheEmit) {
  // Here reporting the listener's error throws as well, and emit must contain that second
  // exception too.
  LogSink previous = setLogSink([](LogLevel, std::string_view) { throw std::runtime_error("sink down"); });
  Emitter emitter;
  int calls = 0;
  emitter.addListener([](int) { throw std::runtime_error("listener down"); });
  emitter.addListener([&](int) { ++calls; });
  EXPECT_NO_THROW(emitter.emit(0));
  EXPECT_EQ(calls, 1);
  setLogSink(std::move(previous));
}

}  // namespace
}  // namespace velmo
