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
};

// Draws nothing; counts what it was given.
class NullRenderBackend : public RenderBackend {
public:
    void Render(const DrawList& list) override;
    uint64_t frames = 0;
    size_t lastItemCount = 0;
};

}  // namespace engine
