#pragma once
// FaceEmojiNames: the face attachments of a customer model, all in the slot kSlot.
class FaceEmojiNames {
public:
    static constexpr const char* kSlot = "head_positive";

    static constexpr const char* Normal = "head_positive_forward_normal";    // walking in, waiting calm
    static constexpr const char* UnHappy = "head_positive_forward_unhappy";  // waiting angry
    static constexpr const char* Anger = "head_positive_forward_angry";      // leaving angry
    static constexpr const char* EatFood = "head_positive_forward_smile";    // a dish received
    static constexpr const char* HeapLeave = "head_positive_forward_happy";  // leaving served

    // Every face, in the order above (what each model must carry).
    static constexpr const char* All[] = {Normal, UnHappy, Anger, EatFood, HeapLeave};
};
