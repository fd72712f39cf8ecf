#pragma once
// Routines: work that waits across frames, written as C++20 coroutines.
//
//   Routine Blink(Image* img) {
//       co_await WaitForSeconds{0.5f};
//       co_await NextFrame{};
//       co_await WaitUntil{[&] { return done; }};
//       co_await LoadOtherThing();      // a nested routine: waits for it to finish
//   }
//   component->StartCoroutine(Blink(img));
//
// A routine is owned by the component that started it and stops with it. A wait of N seconds
// started at game time t resumes in the first frame whose game time is at or past t + N.
// Routines resume in the frame's "timed calls and routines" step, except WaitForEndOfFrame, which
// resumes after drawing.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class AsyncOperation;

enum class WaitKind { None, NextFrame, GameTime, RealTime, EndOfFrame, Condition, Operation, Child };

struct RoutineState;  // shared between a routine and whoever waits for it

struct WaitSpec {
    WaitKind kind = WaitKind::None;
    double until = 0;                         // GameTime / RealTime deadline
    std::function<bool()> condition;          // Condition: resume when true
    std::shared_ptr<AsyncOperation> operation;
    std::shared_ptr<RoutineState> child;
    uint64_t frame = 0;                       // frame in which the wait began
};

struct RoutineState {
    bool done = false;
};

class Routine {
public:
    struct promise_type {
        WaitSpec wait;
        std::exception_ptr error;
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() { auto h = handle_; handle_ = nullptr; return h; }
    bool valid() const { return handle_ != nullptr; }

    // Awaiting a routine inside another one starts it under the same owner and waits for it.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    Handle handle_ = nullptr;
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
// Base of the simple awaitables: the wait is recorded in the promise; the scheduler resumes.
struct WaitAwaitable {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
void SetWait(std::coroutine_handle<Routine::promise_type> h, WaitSpec spec);
}  // namespace detail

struct WaitForSeconds : detail::WaitAwaitable {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};
struct WaitForSecondsRealtime : detail::WaitAwaitable {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};
struct NextFrame : detail::WaitAwaitable {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};
struct WaitForEndOfFrame : detail::WaitAwaitable {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};
// Conditions that own something (a shared_ptr captured by value): make the lambda or the awaitable
// a named local first, `WaitUntil done([req] { return req->isDone(); }); co_await done;`. GCC 12
// destroys a lambda written inside the co_await expression twice, which releases such a capture
// one time too many (a routine test pins the named form).
struct WaitUntil : detail::WaitAwaitable {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};
struct WaitWhile : detail::WaitAwaitable {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};

}  // namespace engine
