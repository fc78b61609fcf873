/*
 * Plays frames until the session says stop; each frame gets the seconds the pacer returned after
 * the last.
 */
#include "app/WindowedRun.h"

#include "app/WindowedSession.h"
#include "platform/FramePacer.h"

int RunWindowed(std::unique_ptr<GameRun> run) {
  int code = GameRun::kExitOk;
  {
    // The session refers to the run, so this block destroys it before Exit.
    std::unique_ptr<WindowedSession> session = WindowedSession::Open(*run, code);
    if (!session) return run->Exit(code);
    platform::FramePacer pacer;
    double frameSeconds = 1.0 / 60.0;
    while (session->Frame(frameSeconds)) frameSeconds = pacer.Wait(session->TargetFrameRate());
    code = session->Finish();
  }
  return run->Exit(code);
}
