/*
 * Checks single tweens: the easing curves, the frame in which a tween takes its first step, the
 * order of its callbacks, and the ways it can end early. A tween reads its start value through a
 * getter on that first step and then writes through a setter, so some tests change the value
 * beforehand to prove when the reading happens. A tween made in Update is expected to step in that
 * same frame, one made in LateUpdate or in another tween's callback in the next. Several tests
 * keep a TweenHandle, which can still be asked about a tween after the system has let it go.
 */
#include <gtest/gtest.h>

#include "engine/tween/TweenHandle.h"
#include "tests/engine/TweenFixture.h"

namespace {

using engine::Ease;
using engine::Tween;
using engine::TweenHandle;
using tweentest::TweenFixture;

class TweenTest : public TweenFixture {
 protected:
  float value = 0;

  Tween& ToValue(float end, float duration) {
    return Tweens().To([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
};

TEST_F(TweenTest, EachEaseReachesItsShareOfTheWayAtHalfTimeAndLandsExactlyOnTheEnd) {
  struct Case {
    Ease ease;
    float shareAtHalf;
  };
  // The shares follow from the curves at half time: OutQuad gives 1 - 0.5 * 0.5 = 0.75 and
  // OutCubic 1 - 0.125 = 0.875. On the way from 2 to 6 that means 5 and 5.5.
  const Case cases[] = {{Ease::Linear, 0.5f},
                        {Ease::OutQuad, 0.75f},
                        {Ease::InQuad, 0.25f},
                        {Ease::InOutQuad, 0.5f},
                        {Ease::OutCubic, 0.875f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    value = 2;
    ToValue(6, 1).SetEase(c.ease);
    Frames(2, 0.25f);
    EXPECT_NEAR(value, 2 + 4 * c.shareAtHalf, 1e-5f);
    Frames(2, 0.25f);
    EXPECT_EQ(value, 6.0f);
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  value = 0;
  ToValue(1, 1);
  Frames(2, 0.25f);
  EXPECT_NEAR(value, 0.75f, 1e-5f);
}

TEST_F(TweenTest, MadeDuringUpdateTakesItsFirstStepInTheSameFrameFromTheValueThen) {
  FrameWithUpdate([&] {
    ToValue(1, 1).SetEase(Ease::Linear).OnStart(Note("start"));
    value = 0.5f;  // changed after To: the tween starts from here
  });
  EXPECT_EQ(log, (std::vector<std::string>{"start@1"}));
  EXPECT_NEAR(value, 0.5f + 0.5f * kFrame, 1e-6f);
}

TEST_F(TweenTest, MadeInLateUpdateWaitsForTheNextFrame) {
  FrameWithLateUpdate([&] { ToValue(1, 1).SetEase(Ease::Linear).OnStart(Note("start")); });
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(value, 0.0f);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"start@2"}));
  EXPECT_NEAR(value, kFrame, 1e-6f);
}

TEST_F(TweenTest, MadeInsideAnotherTweensOnCompleteWaitsForTheNextFrame) {
  float other = 0;
  FrameWithUpdate([&] {
    // A duration of 0 completes on the first step, so the second tween is made while tweens are
    // being advanced. It must not be stepped in that pass, and value stays 0.
    Tweens().To([&] { return other; }, [&](float v) { other = v; }, 1, 0).OnComplete([&] {
      log.push_back("first done@" + std::to_string(frame + 1));
      ToValue(1, 1).SetEase(Ease::Linear).OnStart(Note("second start"));
    });
  });
  EXPECT_EQ(log, (std::vector<std::string>{"first done@1"}));
  EXPECT_EQ(value, 0.0f);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"first done@1", "second start@2"}));
  EXPECT_NEAR(value, kFrame, 1e-6f);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheReadingOfTheStartValue) {
  Tween& tween = ToValue(1, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(Note("start"));
  TweenHandle handle = tween;
  Frame(0.25f);
  EXPECT_TRUE(handle.IsActive());
  EXPECT_FALSE(handle.IsPlaying());
  value = 0.5f;  // during the delay
  // The delay of 0.5 s is used up exactly here: the tween starts, reads 0.5 and has made no
  // progress yet. Two more frames take it halfway, to 0.5 + 0.5 * 0.5 = 0.75.
  Frame(0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"start@2"}));
  EXPECT_TRUE(handle.IsPlaying());
  EXPECT_EQ(value, 0.5f);
  Frames(2, 0.25f);
  EXPECT_NEAR(value, 0.75f, 1e-6f);
}

TEST_F(TweenTest, StartSetAndCompleteComeInOrder) {
  struct Case {
    float duration;
    std::vector<std::string> expected;
  };
  // With no duration the setter still runs once, between start and complete. With two frames, the
  // last set and complete share a frame.
  const Case cases[] = {
      {2 * kFrame, {"start@1", "set@1", "set@2", "complete@2"}},
      {0, {"start@1", "set@1", "complete@1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    log.clear();
    frame = 0;
    Tweens()
        .To([] { return 0.0f; }, [&](float) { Note("set")(); }, 1, c.duration)
        .OnStart(Note("start"))
        .OnComplete(Note("complete"));
    Frames(3);
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
  struct Case {
    int framesBeforeKill;
    bool complete;
    float valueAfter;  // negative: stays where the first frame left it
    std::vector<std::string> expected;
  };
  // A completing kill before the first step still runs start ahead of complete, both in frame 1.
  // Without completion the same kill leaves value and log untouched.
  const Case cases[] = {
      {1, false, -1, {"start@1"}},
      {1, true, 1, {"start@1", "complete@2"}},
      {0, false, 0, {}},
      {0, true, 1, {"start@1", "complete@1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.framesBeforeKill << " " << c.complete);
    log.clear();
    frame = 0;
    value = 0;
    TweenHandle handle = ToValue(1, 1).OnStart(Note("start")).OnComplete(Note("complete"));
    Frames(c.framesBeforeKill);
    const float before = value;
    FrameWithUpdate([&] { handle.Kill(c.complete); });
    EXPECT_FALSE(handle.IsActive());
    Frames(3);
    EXPECT_EQ(value, c.valueAfter < 0 ? before : c.valueAfter);
    EXPECT_EQ(log, c.expected);
    handle.Kill(true);  // a second kill, after the system let it go, does nothing
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(TweenTest, AHandleToAFinishedTweenReadsInactiveAndIsSafe) {
  TweenHandle handle = ToValue(1, 0.05f);
  EXPECT_TRUE(handle.IsActive());
  Frames(5);
  EXPECT_EQ(Tweens().ActiveCount(), 0);
  EXPECT_FALSE(handle.IsActive());
  EXPECT_FALSE(handle.IsPlaying());
  handle.Kill(true);
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(TweenHandle().IsActive());
}

struct Fader : engine::Component {
  float alpha = 1;
};

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensSilently) {
  auto& doomed = Scene().CreateObject("doomed").AddComponent<Fader>();
  auto& kept = Scene().CreateObject("kept").AddComponent<Fader>();
  Fader* raw = &doomed;  // written through after the destroy only if the kill failed (ASan would tell)
  TweenHandle doomedTween = Tweens()
                                .To([raw] { return raw->alpha; }, [raw](float a) { raw->alpha = a; }, 0, 1)
                                .SetTarget(doomed)
                                .OnComplete(Note("doomed complete"));
  Tweens().To([&] { return kept.alpha; }, [&](float a) { kept.alpha = a; }, 0, 0.5f).SetTarget(kept);
  Frame();
  // The target is a component, yet destroying its object is enough to end the tween. The destroy
  // takes effect at the end of the next frame, so raw stays valid until then.
  Scene().Destroy(doomed.Object());
  Frames(60);
  EXPECT_FALSE(doomedTween.IsActive());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(kept.alpha, 0.0f);
}

TEST_F(TweenTest, KillAllByTargetReachesIntoSequencesAndSparesOthers) {
  auto& target = Scene().CreateObject("target").AddComponent<Fader>();
  auto& other = Scene().CreateObject("other").AddComponent<Fader>();
  // The return type is spelled out because deduction would yield a Tween by value, not the one the
  // system holds. As fader is a reference, the inner lambdas reach the component itself after this
  // call has returned.
  const auto fade = [&](Fader& fader) -> Tween& {
    return Tweens().To([&] { return fader.alpha; }, [&](float a) { fader.alpha = a; }, 0, 1).SetTarget(fader);
  };
  TweenHandle direct = fade(target);
  TweenHandle spared = fade(other);
  Tween& nestedOfTarget = fade(target);
  TweenHandle nested = nestedOfTarget;
  TweenHandle sequence = Tweens().CreateSequence().Append(fade(other)).Join(nestedOfTarget);
  Frame();
  // The two are the direct tween and the one nested in the sequence. The sequence was given no
  // target and lives on with its fade of other, which ends within the 70 frames.
  EXPECT_EQ(Tweens().KillAll(target), 2);
  EXPECT_FALSE(direct.IsActive());
  EXPECT_FALSE(nested.IsActive());
  EXPECT_TRUE(spared.IsActive());
  EXPECT_TRUE(sequence.IsActive());
  const float targetAlpha = target.alpha;
  Frames(70);
  EXPECT_EQ(target.alpha, targetAlpha);
  EXPECT_EQ(other.alpha, 0.0f);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, PositionTweenMovesAnObjectAlongTheDefaultCurve) {
  auto& object = Scene().CreateObject("slider");
  object.SetPosition({1, 0, 0});
  Tweens().To([&] { return object.Position(); }, [&](engine::Vec3 p) { object.SetPosition(p); }, engine::Vec3(5, 4, -8),
              1);
  // The default curve stands at 0.75 at half time: x = 1 + 4 * 0.75 = 4, y = 4 * 0.75 = 3 and z =
  // -8 * 0.75 = -6.
  Frames(2, 0.25f);
  EXPECT_NEAR(object.Position().x, 4, 1e-5f);
  EXPECT_NEAR(object.Position().y, 3, 1e-5f);
  EXPECT_NEAR(object.Position().z, -6, 1e-5f);
  Frames(2, 0.25f);
  EXPECT_EQ(object.Position(), engine::Vec3(5, 4, -8));
}

TEST_F(TweenTest, LoadingAnotherSceneDiscardsTheTweens) {
  ToValue(1, 1).SetEase(Ease::Linear).OnComplete(Note("complete"));
  Frame();
  runtime.Scenes().Register("Other", [](engine::Scene&) {});
  runtime.Scenes().LoadScene("Other");
  Frame();  // the load happens at the end of this frame
  const float before = value;
  Frames(90);
  EXPECT_EQ(value, before);
  EXPECT_TRUE(log.empty());
  // Tweens() looks up the active scene's system, which is now that of "Other". The unchanged value
  // above is what shows that the old tween stopped.
  EXPECT_EQ(Tweens().ActiveCount(), 0);
}

}  // namespace
