#pragma once
// RenderBackend: draws a finished DrawList (items, then the overlay). The engine starts with the
// null backend; the window build installs its own through Drawing::SetBackend.
#include <cstddef>
#include <cstdint>

namespace engine {

struct DrawList;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Render(const DrawList& list) = 0;
    // False for a backend that looks at no items: the Draw phase then leaves them unbuilt and
    // gives it the overlay alone (Drawing::Current still builds them on demand).
    virtual bool DrawsItems() const { return true; }
};

// Draws nothing; counts the frames it was given (its lists carry no items).
class NullRenderBackend : public RenderBackend {
public:
    void Render(const DrawList& list) override;
    bool DrawsItems() const override { return false; }
    uint64_t frames = 0;
    size_t lastItemCount = 0;
};

}  // namespace engine
