#pragma once
// PlayerPrefManager: the typed gate every feature uses for its stored records (through
// UPlayerUtils): ints, flags, texts, id lists (PrefIdList) and small int maps (PrefKeyValueMap).
// It holds no state; every write is in the store at once.
//
// A damaged list or map is read past its unreadable pieces with one error line (PrefRecordLog),
// so one bad value never stops a start; a rewrite of such a record leaves those pieces out.
#include <string>
#include <string_view>

#include "framework/TavroInstanceEasy.h"

class PlayerPrefManager : public TavroInstanceEasy<PlayerPrefManager> {
public:
    // ---- ints, flags, texts
    void SavePlayerprefIntVal(std::string_view key, int val);
    // defaultVal when absent; 0 when the stored text is not an int.
    int GetPlayerprefIntVal(std::string_view key, int defaultVal);
    // Stores the stored int (0 when absent) + val.
    void AddIntPlayerprefVal(std::string_view key, int val);
    // The flag: the stored int (0 when absent) is 1.
    bool CheckPlayerprefVal(std::string_view key);
    void SavePlayerprefStringVal(std::string_view key, std::string_view val);
    std::string GetPlayerprefStringVal(std::string_view key, std::string_view defaultVal);

    // ---- id lists
    // Appends val (no duplicate test): an absent or empty record becomes "val", else ";val" is added.
    void AnalysisPlayerPrefVal(std::string_view key, int val);
    // True when some id equals val; false for an absent or empty record.
    bool CheckPlayerPrefVal(std::string_view key, int val);
    // Removes every val, keeping the order of the rest (the empty text when none is left); an
    // absent or empty record is left untouched.
    void RemovePlayerprefVal(std::string_view key, int val);

    // ---- int maps
    // val is one entry "k;v": drops every entry of k and appends val (an absent or empty record
    // becomes val alone). A val that is not two ints is refused with an error line.
    void SetStringPlayerPrefVal(std::string_view key, std::string_view val);
    // Sum of the values of key val; 0 when none or the record is empty.
    int GetStringPlayerPrefVal(std::string_view key, int val);
    // Drops every entry of keyId; an absent or empty record is left untouched.
    void RemoveStringPlayerPrefVal(std::string_view key, int keyId);
    // On a non-empty record: num < 1 drops the entries of keyId, otherwise they are replaced by one
    // entry keyId;num placed last. An absent or empty record stays as it is, whatever num.
    void ChangeStringPlayerPrefVal(std::string_view key, int keyId, int num);
};
