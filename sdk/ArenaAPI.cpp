/*
 * Passes each arena request to one shared platform object and brings its answer back to the
 * caller's callback. Run does the common work: it makes a receiver object, hands the receiver's
 * name to the request, and takes the receiver down again when the request reports that nothing was
 * sent. The platform object is made on first use and lives until a reset, so the requests share
 * its state.
 */
#include "sdk/ArenaAPI.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Device.h"
#include "sdk/RequestReceivers.h"

namespace Arena {

namespace {

std::unique_ptr<IArena>& Kept() {
    static std::unique_ptr<IArena> impl;
    return impl;
}

// A reset drops the object, so the next request makes a new one and checks the platform again.
ENGINE_ON_RESET(ArenaAPI) { Kept().reset(); }

// The receiver's name ("" without a callback), the request, and the absent answer when it was not
// sent (its receiver goes then: no answer can reach it).
template <class Request> void Run(const char* tag, const ArenaAPI::Callback& callback, Request request) {
    std::string receiver;
    // The receiver has to exist before the request runs, because its name is the address the
    // answer is sent to.
    if (callback) receiver = UTools_StringCallback::newInstance(tag, [callback](const std::string& answer) {
        callback(answer);
    });
    if (request(receiver)) return;
    // Without a callback no receiver was made, so the name is empty and there is nothing to look
    // up or destroy.
    if (!receiver.empty())
        if (engine::GameObject* object = engine::GameObject::Find(receiver)) engine::Object::Destroy(object);
    if (callback) callback(std::nullopt);
}

}  // namespace

IArena& ArenaAPI::Impl() {
    std::unique_ptr<IArena>& impl = Kept();
    if (!impl) {
        if (engine::Device::Platform() == engine::RuntimePlatform::Editor) impl = std::make_unique<Plat::ArenaEditor>();
        else impl = std::make_unique<Plat::ArenaGP>();
    }
    return *impl;
}

void ArenaAPI::getArenaList(Callback callback) {
    IArena& impl = Impl();
    Run("getArenaList", callback, [&](const std::string& name) { return impl.getArenaList(name); });
}

void ArenaAPI::getArenarRival(Callback callback) {
    IArena& impl = Impl();
    Run("getArenaRival", callback, [&](const std::string& name) { return impl.getArenarRival(name); });
}

void ArenaAPI::submitArenaResult(const std::string& rival_uid, const std::string& is_win, const std::string& my_srore,
                                 const std::string& rival_score, Callback callback) {
    IArena& impl = Impl();
    Run("submitArenaResult", callback, [&](const std::string& name) {
        return impl.submitArenaResult(rival_uid, is_win, my_srore, rival_score, name);
    });
}

}  // namespace Arena
