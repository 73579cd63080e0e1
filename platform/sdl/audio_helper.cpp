// The helper thread of SDL's slow audio work (audio_helper.h).
#include "platform/sdl/audio_helper.h"

#include <SDL.h>
#include <deque>

namespace {

// Runs queued jobs one at a time on a helper thread that is started by the first job. One mutex
// guards the queue and both flags, and one condition announces each change to the helper and to
// waiters alike.
SDL_mutex* lock = nullptr;
SDL_cond* changed = nullptr;
SDL_Thread* helper = nullptr;
std::deque<std::function<void()>> jobs;
bool working = false;
bool stopping = false;

int HelperMain(void*)
{
    SDL_LockMutex(lock);
    for (;;) {
        while (jobs.empty() && !stopping)
            SDL_CondWait(changed, lock);
        // Reached with no jobs only when stopping, so jobs already queued are still done first.
        if (jobs.empty())
            break;
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        // Set before the lock is released: otherwise a waiter could see an empty queue and take
        // the running job for done.
        working = true;
        SDL_UnlockMutex(lock);
        job();
        SDL_LockMutex(lock);
        working = false;
        SDL_CondBroadcast(changed);
    }
    SDL_UnlockMutex(lock);
    return 0;
}

bool HelperRunning()
{
    if (helper)
        return true;
    if (!lock)
        lock = SDL_CreateMutex();
    if (!changed)
        changed = SDL_CreateCond();
    if (lock && changed)
        helper = SDL_CreateThread(HelperMain, "glimbo-audio", nullptr);
    return helper != nullptr;
}

}  // namespace

void GiveToAudioHelper(std::function<void()> job)
{
    if (!HelperRunning()) {
        job();
        return;
    }
    SDL_LockMutex(lock);
    jobs.push_back(std::move(job));
    SDL_CondBroadcast(changed);
    SDL_UnlockMutex(lock);
}

bool OnAudioHelperThread()
{
    return helper && SDL_ThreadID() == SDL_GetThreadID(helper);
}

bool WaitForAudioHelper(uint32_t limit_ms)
{
    if (!helper)
        return true;
    uint32_t start = SDL_GetTicks();
    SDL_LockMutex(lock);
    bool done = true;
    while ((!jobs.empty() || working) && done) {
        uint32_t waited = SDL_GetTicks() - start;
        // Each wake-up waits only for what remains: with a limit of 100 and 30 gone, at most 70.
        done = waited < limit_ms && SDL_CondWaitTimeout(changed, lock, limit_ms - waited) >= 0;
    }
    // Looked at afresh, since the last job may have ended just as the wait timed out.
    done = jobs.empty() && !working;
    SDL_UnlockMutex(lock);
    return done;
}

void AbandonAudioHelper()
{
    if (!helper)
        return;
    // The lock and the jobs stay: the thread may still use them.
    SDL_DetachThread(helper);
    helper = nullptr;
}

void StopAudioHelper()
{
    if (!helper)
        return;
    SDL_LockMutex(lock);
    stopping = true;
    SDL_CondBroadcast(changed);
    SDL_UnlockMutex(lock);
    SDL_WaitThread(helper, nullptr);
    helper = nullptr;
    // Cleared only after the thread has ended, so that a later helper does not quit at once.
    stopping = false;
}
