#pragma once
// ITextTarget: implemented by a component that shows a text (the Text component), so widgets
// such as InputField can write to it without knowing its type.
#include <string>

namespace engine {

class ITextTarget {
public:
    virtual ~ITextTarget() = default;
    virtual void SetDisplayedText(const std::string& utf8) = 0;
};

}  // namespace engine
