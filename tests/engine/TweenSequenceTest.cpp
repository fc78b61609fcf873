/*
 * Checks how a sequence lays tweens, pauses and callbacks on one time line, and in which frame
 * they take effect. Tests build the sequence in a chain of calls, step a number of frames, and
 * compare the name@frame log and the animated floats with values worked out from the times. Later
 * tests cover killing, creation inside a callback and the refusal of a tween that is already
 * running. Tests that loop over cases reset log and frame, so the expected numbers count from 1
 * again.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tween/TweenHandle.h"
#include "tests/engine/TweenFixture.h"

namespace {

using engine::Ease;
using engine::Sequence;
using engine::Tween;
using engine::TweenHandle;
using tweentest::TweenFixture;

class TweenSequenceTest : public TweenFixture {
 protected:
  float a = 0;
  float b = 0;

  // The start value is not passed: the getter reads it when the tween begins. The float is
  // captured by reference, so it has to outlive the tween.
  Tween& Linear(float& value, float end, float duration) {
    return Tweens()
        .To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
};

TEST_F(TweenSequenceTest, CallbacksAfterIntervalsFireInTheFramesThatReachThem) {
  // The title's opening: in at 0.4 s, out at 3.4 s, the menu at 4.1 s. Neither frame length is exact in binary;
  // 0.02 s falls a little short, so summed frames land just below the times they should reach.
  struct Case {
    float frameLength;
    std::vector<std::string> expected;
  };
  // At 1/60 s the marks 0.4, 3.4 and 4.1 s fall on frames 24, 204 and 246; at 0.02 s they fall on
  // 20, 170 and 205. A sum that lands just short must still count as reaching the mark, or the
  // entry would come a frame late.
  const Case cases[] = {
      {kFrame, {"start@1", "in@24", "out@204", "complete@246"}},
      {0.02f, {"start@1", "in@20", "out@170", "complete@205"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameLength);
    log.clear();
    frame = 0;
    Tweens()
        .CreateSequence()
        .OnStart(Note("start"))
        .AppendInterval(0.4f)
        .AppendCallback(Note("in"))
        .AppendInterval(3)
        .AppendCallback(Note("out"))
        .AppendInterval(0.7f)
        .OnComplete(Note("complete"));
    Frames(300, c.frameLength);
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(TweenSequenceTest, CallbacksAtTheSameTimeFireInTheOrderAdded) {
  // The first insert makes the sequence 0.5 s long, so the appended callback lands at 0.5 s too
  // and runs between the two inserted there. The one at 0.1 s comes in frame 6, though it was
  // added third.
  Tweens()
      .CreateSequence()
      .InsertCallback(0.5f, Note("first"))
      .AppendCallback(Note("second"))
      .InsertCallback(0.1f, Note("early"))
      .InsertCallback(0.5f, Note("third"));
  Frames(40);
  EXPECT_EQ(log, (std::vector<std::string>{"early@6", "first@30", "second@30", "third@30"}));
}

TEST_F(TweenSequenceTest, AppendJoinAndInsertPlaceTweensAndTheLatestEndIsTheDuration) {
  Sequence& sequence = Tweens().CreateSequence();
  sequence
      .Append(Linear(a, 1, 1))                                // 0 to 1
      .Join(Linear(b, 1, 0.5f))                               // 0 to 0.5
      .Append(Linear(a, 3, 1))                                // 1 to 2
      .Insert(0.5f, Linear(b, 5, 2).OnStart(Note("late b")))  // 0.5 to 2.5
      .OnComplete(Note("complete"));
  // The inserted tween ends at 0.5 + 2 = 2.5 s, after the last appended one, which ends at 2 s.
  EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
  Frames(3, 0.25f);  // 0.75 s
  EXPECT_NEAR(a, 0.75f, 1e-5f);
  EXPECT_NEAR(b, 1 + 4 * 0.125f, 1e-5f);  // the joined tween left b at 1 at 0.5 s, where the inserted one began
  Frames(3, 0.25f);  // 1.5 s: the second tween of a read its start value 1 when the sequence reached it
  EXPECT_NEAR(a, 2, 1e-5f);
  Frames(4, 0.25f);
  EXPECT_EQ(a, 3.0f);
  EXPECT_EQ(b, 5.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"late b@2", "complete@10"}));
}

TEST_F(TweenSequenceTest, AppendedTweenTakesTheTimeOfTheWholeChain) {
  // The clear screen: a 5 s fade, then 1 s, 3 s and 2 s pauses with their texts; the button at 11 s.
  Tweens()
      .CreateSequence()
      .OnStart(Note("hide"))
      .Append(Linear(a, 1, 5))
      .AppendCallback(Note("move"))
      .AppendInterval(1)
      .AppendCallback(Note("day"))
      .AppendInterval(3)
      .AppendCallback(Note("tasks"))
      .AppendInterval(2)
      .AppendCallback(Note("button"));
  Frames(700);
  EXPECT_EQ(log, (std::vector<std::string>{"hide@1", "move@300", "day@360", "tasks@540", "button@660"}));
}

TEST_F(TweenSequenceTest, ALongStepStillRunsTheContentsInTimeOrder) {
  Tweens()
      .CreateSequence()
      .Append(Linear(a, 1, 0.2f).OnStart(Note("a start")).OnComplete(Note("a end")))
      .InsertCallback(0.1f, [&] { log.push_back("at 0.1 a=" + std::to_string(a).substr(0, 3)); })
      .AppendCallback(Note("at 0.2"))
      .Append(Linear(b, 1, 0.1f).OnStart(Note("b start")).OnComplete(Note("b end")))
      .OnComplete(Note("complete"));
  // This single step is longer than the whole 0.3 s sequence. The callback at 0.1 s still has to
  // see a halfway, at 0.5, so the tween must be brought up to that time before the callback runs.
  Frame(1.0f / 3.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"a start@1", "at 0.1 a=0.5", "a end@1", "at 0.2@1", "b start@1", "b end@1",
                                           "complete@1"}));
}

TEST_F(TweenSequenceTest, DelayedCallFiresOnceAtItsTime) {
  Tweens().DelayedCall(0.74f, Note("game over"));
  Frames(120);
  EXPECT_EQ(log, (std::vector<std::string>{"game over@45"}));  // 44 frames make 0.733 s
}

TEST_F(TweenSequenceTest, KillingASequenceEitherDropsOrRunsWhatIsLeft) {
  for (const bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    log.clear();
    frame = 0;
    a = 0;
    TweenHandle handle = Tweens()
                             .CreateSequence()
                             .AppendCallback(Note("first"))
                             .Append(Linear(a, 1, 1))
                             .AppendCallback(Note("last"))
                             .OnComplete(Note("complete"));
    Frame();
    // The kill in Update comes before the tween step of frame 2, so a keeps one frame's progress
    // unless the kill completes it.
    FrameWithUpdate([&] { handle.Kill(complete); });
    Frames(90);
    EXPECT_FALSE(handle.IsActive());
    if (complete) {
      EXPECT_EQ(log, (std::vector<std::string>{"first@1", "last@2", "complete@2"}));
      EXPECT_EQ(a, 1.0f);
    } else {
      EXPECT_EQ(log, (std::vector<std::string>{"first@1"}));
      EXPECT_NEAR(a, kFrame, 1e-6f);
    }
  }
}

TEST_F(TweenSequenceTest, ACallbackCanKillItsOwnSequence) {
  Sequence& sequence = Tweens().CreateSequence();
  // The sequence is killed while it is running its callbacks; the next one, due at the same time,
  // and OnComplete must both be dropped.
  sequence.AppendCallback([&] { sequence.Kill(); }).AppendCallback(Note("after kill")).OnComplete(Note("complete"));
  Frames(3);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, ASequenceMadeInACallbackWaitsForTheNextFrame) {
  Tweens().DelayedCall(0, [&] {
    log.push_back("outer@" + std::to_string(frame + 1));
    Tweens().CreateSequence().OnStart(Note("inner start")).AppendCallback(Note("inner call"));
  });
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"outer@1", "inner start@2", "inner call@2"}));
}

TEST_F(TweenSequenceTest, ATweenAlreadyPlayingCannotJoinASequence) {
  engine::Log::SetMuted(true);
  Tween& playing = Linear(a, 1, 1);
  Frame();
  Sequence& sequence = Tweens().CreateSequence();
  // The refused tween adds nothing, and the chain goes on with b at time 0, so the duration is b's
  // 0.5 s.
  sequence.Append(playing).Append(Linear(b, 1, 0.5f));
  engine::Log::SetMuted(false);
  EXPECT_TRUE(engine::Log::Contains("cannot be added"));
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
  Frames(30);
  EXPECT_NEAR(a, 31 * kFrame, 1e-5f);  // still driven once a frame, by the system alone
}

}  // namespace
