#pragma once
// ADStringCallback: a one-shot receiver of a text answer from the Java side. newInstance makes a
// kept object named tag + "_Result_Callback_" + unique local ticks; its "OnResult" message hands
// the text to the callback once, then the object is destroyed, so a second answer reaches
// nobody. A receiver whose answer never comes lives for the rest of the run.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace ads {

class ADStringCallback : public engine::Component {
public:
    static ADStringCallback* newInstance(const std::string& tag, std::function<void(const std::string&)> callback);

    void OnResult(const std::string& text);

    std::function<void(const std::string&)> callback;
    bool autoDestroy = true;

private:
    bool answered_ = false;
};

}  // namespace ads
