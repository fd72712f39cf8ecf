#pragma once
// The publisher's web addresses the editor tools reach, as build settings, empty by default: an
// empty host means nothing is opened or posted. Their paths and query keys are fixed by the
// callers; only the hosts (scheme and authority, "http://host:port") and the editor account are
// settings.
#include <string>

namespace SDKHosts {

std::string Portal();     // "sdk_portal_host"
std::string Chat();       // "sdk_chat_host"
std::string Rank();       // "sdk_rank_host": the game service of the rank list and the archive
std::string EditorUid();  // "sdk_editor_uid"
// The test server of an SDK type (0 Android, 1 domestic iOS, 2 overseas iOS, 3 GP):
// "sdk_test_server_android", "sdk_test_server_ios_cn", "sdk_test_server_ios", "sdk_test_server_gp".
std::string TestServer(int sdkType);

}  // namespace SDKHosts
