/*
 * Completes the line that the header's templates build in the shared strBuild: Finish adds the
 * stamp and sends it out, while ObjectText supplies the text for engine objects. A reset hook
 * restores both flags and empties the buffer.
 */
#include "framework/TavroLog.h"

#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/WallClock.h"
#include "framework/TavroToolView.h"

struct TavroLogReset {
    static void Run() {
        TavroLog::isOpen = true;
        TavroLog::hasTime = true;
        TavroLog::strBuild.clear();
    }
};
ENGINE_ON_RESET(TavroLog) { TavroLogReset::Run(); }

void TavroLog::Finish(engine::LogType type) {
    if (hasTime) {
        strBuild += "[时间: ";
        strBuild += engine::WallClock::Now().ToString("mm:ss.ffff");
        strBuild += "]";
    }
    TavroToolView::Log(strBuild);
    if (type == engine::LogType::Error) engine::Debug::LogError(strBuild);
    else engine::Debug::Log(strBuild);
}

std::string TavroLog::ObjectText(const engine::Object* object) {
    // Tested first because the code below reads the object, which may be null or already
    // destroyed.
    if (!engine::IsAlive(object)) return "Null";
    if (auto* go = dynamic_cast<const engine::GameObject*>(object)) return go->name() + " (GameObject)";
    if (auto* c = dynamic_cast<const engine::Component*>(object)) return c->gameObject()->name() + " (" + c->TypeName() + ")";
    return engine::SimpleTypeName(typeid(*object));
}
