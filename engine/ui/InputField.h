#pragma once
// InputField: an editable single-line text.
//
// A press on the field selects it (EventSystem) and focuses it; while focused it takes the text
// typed each frame (Input::inputString), Backspace removes the last character and Return ends the
// edit. Selecting something else or DeactivateInputField ends it too: onEndEdit gets the text.
// characterLimit (0: none) counts characters (code points) and also clips text set by code.
// SetText raises onValueChanged when the text changes. The text shows through textComponent
// (a graphic implementing ITextTarget, the Text); placeholder is active while the text is empty.
#include <string>

#include "engine/ui/Selectable.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    Ref<Graphic> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    Signal<std::string> onValueChanged;
    Signal<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData&) override {}
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Start() override { Refresh(); }
    void Update() override;
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    void Refresh();
    std::string text_;
    bool focused_ = false;
};

// UTF-8 helpers (code points, never bytes).
namespace Utf8 {
size_t Length(const std::string& s);
std::string Truncate(const std::string& s, size_t codePoints);
void PopBack(std::string& s);
}  // namespace Utf8

}  // namespace engine
