#pragma once
// JavaReceiver: the explicit registration of a component for messages from Java. A component
// that wants them derives from JavaReceiver too and registers one handler per method name, best
// in its constructor or Awake:
//
//   class PayResult : public engine::Component, public engine::JavaReceiver {
//       void Awake() override {
//           OnJavaMessage("OnSuccess", [this](const std::string& goodsId) { ... });
//       }
//   };
//
// Handlers run on the main thread (JavaMessages::Deliver) and belong to their component: they go
// with it. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class JavaReceiver {
public:
    using Handler = std::function<void(const std::string& text)>;

    virtual ~JavaReceiver() = default;

    // Sets or replaces the handler of messages naming `method`; an empty handler removes it.
    void OnJavaMessage(std::string method, Handler handler);
    bool ReceivesJavaMessage(std::string_view method) const;
    // A copy of the handler (empty when none), so a handler may replace itself while it runs.
    Handler JavaHandler(std::string_view method) const;

private:
    std::vector<std::pair<std::string, Handler>> javaHandlers_;
};

}  // namespace engine
