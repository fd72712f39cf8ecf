#pragma once
// CallBack_Void_B: the answer of a yes/no dialog or the close of a shop, void (bool isOk).
#include <functional>

using CallBack_Void_B = std::function<void(bool isOk)>;
