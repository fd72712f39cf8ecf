/*
 * Reads the addresses and the editor account from the build settings on each call and keeps no
 * copy, so a caller sees the setting's present value.
 */
#include "sdk/SDKHosts.h"

#include "engine/services/BuildSettings.h"

namespace SDKHosts {

std::string Portal() { return engine::BuildSettings::Get("sdk_portal_host"); }
std::string Chat() { return engine::BuildSettings::Get("sdk_chat_host"); }
std::string Rank() { return engine::BuildSettings::Get("sdk_rank_host"); }
std::string EditorUid() { return engine::BuildSettings::Get("sdk_editor_uid"); }

std::string TestServer(int sdkType) {
    static const char* const names[] = {"sdk_test_server_android", "sdk_test_server_ios_cn", "sdk_test_server_ios",
                                        "sdk_test_server_gp"};
    // The type is the index into `names`, whose order must not change; -1 or 4 gives an empty
    // text.
    return sdkType >= 0 && sdkType < 4 ? engine::BuildSettings::Get(names[sdkType]) : std::string();
}

}  // namespace SDKHosts
