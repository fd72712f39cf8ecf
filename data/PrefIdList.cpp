/*
 * Turns a list of ints into one string among the player's saved values and back. Load fetches the
 * string and hands it to Parse, while Save stores what ToString builds, so both directions share
 * one text form.
 */
#include "data/PrefIdList.h"

#include <algorithm>

#include "data/PrefRecordLog.h"
#include "data/UDataFormat.h"
#include "framework/UPlayerUtils.h"

PrefIdList PrefIdList::Parse(std::string_view text, std::string_view key) {
    PrefIdList list;
    // An absent record arrives here as "" and leaves before anything can be reported as broken.
    if (text.empty()) return list;
    bool broken = false;
    for (std::string_view piece : UDataFormat::Split(text, ';')) {
        int id = 0;
        if (UDataFormat::TryInt(piece, id)) list.ids.push_back(id);
        else broken = true;
    }
    if (broken) PrefRecordLog::Report("PrefIdList", key, text);
    return list;
}

PrefIdList PrefIdList::Load(std::string_view key) { return Parse(UPlayerUtils::GetString(key, ""), key); }

bool PrefIdList::Contains(int id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

std::string PrefIdList::ToString() const {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) {
        // No separator before the first id: {7, 12} gives "7;12".
        if (i) text += ';';
        text += std::to_string(ids[i]);
    }
    return text;
}

void PrefIdList::Save(std::string_view key) const { UPlayerUtils::Save(key, ToString()); }
