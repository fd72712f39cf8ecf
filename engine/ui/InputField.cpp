/*
 * Edits a line of UTF-8 text from the keyboard while the field has focus. Update builds the
 * frame's new text in a copy and hands it to Set, the one place where the text is stored, which
 * then refreshes the visible graphics and raises the change event. Focus follows selection in both
 * directions, and each way of ending an edit goes through DeactivateInputField.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextTarget.h"

namespace engine {

namespace Utf8 {
namespace {
// Bytes of the form 10xxxxxx continue a character: in C3 A9 the second byte matches and the first
// does not.
bool IsContinuation(char c) { return (uint8_t(c) & 0xC0) == 0x80; }
}  // namespace

size_t Length(const std::string& s) {
    size_t n = 0;
    for (char c : s) n += !IsContinuation(c);
    return n;
}

std::string Truncate(const std::string& s, size_t codePoints) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(s[i])) continue;
        // Cuts where the first surplus character starts, so no character is split: the four bytes
        // of "aéb" limited to 2 give the first three.
        if (n++ == codePoints) return s.substr(0, i);
    }
    return s;
}

void PopBack(std::string& s) {
    while (!s.empty() && IsContinuation(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}
}  // namespace Utf8

void InputField::Set(std::string text, bool notify) {
    // Clipping comes before the comparison: with limit 3 and "abc" stored, setting "abcd" changes
    // nothing and raises no event.
    if (characterLimit > 0) text = Utf8::Truncate(text, size_t(characterLimit));
    if (text == text_) return;
    text_ = std::move(text);
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& text) { Set(text, true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Set(text, false); }

void InputField::Refresh() {
    if (auto* t = dynamic_cast<ITextTarget*>(textComponent.get())) t->SetDisplayedText(text_);
    if (Graphic* p = placeholder.get()) p->gameObject()->SetActive(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (EventSystem::current().currentSelectedGameObject() != gameObject())
        EventSystem::current().SetSelectedGameObject(gameObject());
    // Set directly because a field that is already selected skips the call above.
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection is dropped: that can lead back here through OnDeselect, and the
    // check above then stops a second onEndEdit.
    focused_ = false;
    if (EventSystem::current().currentSelectedGameObject() == gameObject()) EventSystem::current().SetSelectedGameObject(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect() {
    if (IsInteractable()) focused_ = true;
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    // Working on a copy means several keys in one frame cause at most one onValueChanged.
    std::string next = text_;
    const std::string& typed = Input::inputString();
    for (size_t i = 0; i < typed.size(); ++i) {
        char c = typed[i];
        if (c == '\b') Utf8::PopBack(next);
        else if (c != '\n' && c != '\r') next += c;
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) Utf8::PopBack(next);
    if (characterLimit > 0) next = Utf8::Truncate(next, size_t(characterLimit));
    SetText(next);
    // Comes after SetText so that onEndEdit receives characters typed in the same frame.
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

ENGINE_REGISTER(InputField, Selectable) {
    type.Field("textComponent", &InputField::textComponent);
    type.Field("placeholder", &InputField::placeholder);
    type.Field("characterLimit", &InputField::characterLimit);
    // Loading a description sets the text without raising onValueChanged.
    type.Property<std::string>("text", &InputField::text, &InputField::SetTextWithoutNotify);
    type.Field("onValueChanged", &InputField::onValueChanged);
    type.Field("onEndEdit", &InputField::onEndEdit);
}

}  // namespace engine
