#pragma once
// Shader: a drawing program known by name. The engine draws with a few built-in ones; a
// renderer maps the names to its own programs. Built in: "UI/Default", "UI/Grey" (greyscale of
// the texture times the colour), "Sprites/Default", "Particles/Additive", "Particles/Alpha Blended".
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Shader {
public:
    explicit Shader(std::string name, int renderQueue = 3000) : name_(std::move(name)), renderQueue_(renderQueue) {}
    const std::string& name() const { return name_; }
    // The queue a material of this shader draws in unless it sets its own (3000: transparent).
    int renderQueue() const { return renderQueue_; }

    // A built-in or registered shader; null and a warning for an unknown name.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Makes a name known (a game shader a renderer implements).
    static std::shared_ptr<Shader> Register(std::string name, int renderQueue = 3000);

private:
    std::string name_;
    int renderQueue_;
};

}  // namespace engine
