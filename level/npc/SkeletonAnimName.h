#pragma once
// SkeletonAnimName: the body animations of a customer model, played by the member's name.
#include <string>

enum class SkeletonAnimName : int {
    walk = 0,
    stand = 1,
};

// "walk", "stand"; "" for a value that is no member.
inline std::string SkeletonAnimNameText(SkeletonAnimName name) {
    switch (name) {
        case SkeletonAnimName::walk: return "walk";
        case SkeletonAnimName::stand: return "stand";
    }
    return "";
}
