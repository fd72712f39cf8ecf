#pragma once
// UPlayerUtils: the one gate to the device's settings store. Every logical key k is stored under
// MD5Code::Encode(k + imei) and every value as MD5Code::Encode(its text), so entries are neither
// readable nor portable between devices.
//
// Device binding, on the first use in a run: imei is the plain store value under "imei" when
// there is one, else the engine's per-installation device id; it is then stored (plain) under
// "imei". So the first run pins the id and later runs keep reaching their entries even when the
// device reports another id. A stored id over kMaxImeiBytes is no device's: it is replaced.
//
// Saves go straight to the store, whose every write is already committed to disk (the flush); a
// save answers false when the store could not keep it (logged there).
// Reads of a missing key give the caller's default; the numeric reads turn a stored text that is
// not a number of their kind into 0. Nothing here fails. Main thread only.
#include <cstddef>
#include <string>
#include <string_view>

class UPlayerUtils {
public:
    static bool Save(std::string_view key, int value);
    static bool Save(std::string_view key, std::string_view value);
    static bool Save(std::string_view key, const char* value) { return Save(key, std::string_view(value)); }
    static bool Save(std::string_view key, float value);

    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);

    // The bound device id (binds on first use).
    static const std::string& imei();

    static constexpr const char* kImeiKey = "imei";
    // A stored id longer than this is not used (logged): the device's own id is bound instead.
    static constexpr size_t kMaxImeiBytes = 256;

private:
    static std::string StoredKey(std::string_view key);
};
