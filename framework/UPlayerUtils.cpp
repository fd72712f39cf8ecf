/*
 * Encodes each logical key and value before it reaches engine::Settings and decodes what comes
 * back. Numbers are turned into text by UNumberText and then share the string path in both
 * directions. The encoded key depends on the device id, which the first call that needs a key
 * binds; later calls reuse it until a reset.
 */
#include "framework/UPlayerUtils.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "framework/MD5Code.h"
#include "framework/UNumberText.h"

namespace {

struct Binding {
    bool bound = false;
    std::string imei;
};

Binding& State() {
    static Binding binding;
    return binding;
}

ENGINE_ON_RESET(UPlayerUtils) { State() = Binding{}; }

}  // namespace

const std::string& UPlayerUtils::imei() {
    Binding& b = State();
    // A flag marks the binding, not a non-empty id, so an empty id is bound just once too.
    if (!b.bound) {
        b.bound = true;
        b.imei = engine::Device::DeviceId();
        if (engine::Settings::HasKey(kImeiKey)) {
            std::string stored = engine::Settings::GetString(kImeiKey, b.imei);
            // Every key ends with the id: one far longer than any device's would make each of them
            // as long.
            if (stored.size() <= kMaxImeiBytes) {
                b.imei = std::move(stored);
            } else {
                engine::Debug::LogError("UPlayerUtils: the stored device id is " + std::to_string(stored.size()) +
                                        " bytes long, more than " + std::to_string(kMaxImeiBytes) +
                                        "; bound to this device's id as a new store would be");
            }
        }
        // Runs for an accepted id and a replaced one alike, so an over-long id is overwritten in
        // the store.
        engine::Settings::SetString(kImeiKey, b.imei);
    }
    return b.imei;
}

std::string UPlayerUtils::StoredKey(std::string_view key) {
    std::string plain(key);
    // Key "gold" with id "abc" gives "goldabc" as the text to encode. The same pair must encode
    // the same way each time, or a saved entry could not be found again.
    plain += imei();
    return MD5Code::Encode(plain);
}

bool UPlayerUtils::Save(std::string_view key, std::string_view value) {
    return engine::Settings::SetString(StoredKey(key), MD5Code::Encode(value));
}

bool UPlayerUtils::Save(std::string_view key, int value) {
    return Save(key, std::string_view(UNumberText::FormatInt(value)));
}

bool UPlayerUtils::Save(std::string_view key, float value) {
    return Save(key, std::string_view(UNumberText::FormatFloat(value)));
}

std::string UPlayerUtils::GetString(std::string_view key, std::string_view defaultValue) {
    // The default is encoded as well, so the one Decode below serves both a found and a missing
    // key.
    std::string stored = engine::Settings::GetString(StoredKey(key), MD5Code::Encode(defaultValue));
    return MD5Code::Decode(stored);
}

int UPlayerUtils::GetInt(std::string_view key, int defaultValue) {
    int value = 0;
    if (!UNumberText::ParseInt32(GetString(key, UNumberText::FormatInt(defaultValue)), value)) return 0;
    return value;
}

float UPlayerUtils::GetFloat(std::string_view key, float defaultValue) {
    float value = 0;
    if (!UNumberText::ParseFloat(GetString(key, UNumberText::FormatFloat(defaultValue)), value)) return 0;
    return value;
}

bool UPlayerUtils::HasKey(std::string_view key) { return engine::Settings::HasKey(StoredKey(key)); }

void UPlayerUtils::DeleteKey(std::string_view key) { engine::Settings::DeleteKey(StoredKey(key)); }
